// Completion of the six catalogue screens: the apply that sets the last missing
// category reports the level and shows Next, in whatever order the categories
// come; more items of the same categories do not.
#include <algorithm>
#include <tuple>
#include <vector>

#include "styling_fixture.h"

namespace styling {
namespace {

// The orders in which a test sets the categories. Between them the last one set can be the highest
// or the lowest number, so completion cannot hang on one particular category.
enum class Order { Forward, Backward, EvensFirst };

// Categories count from 1, and each order lists every one exactly once, which lets the caller
// treat the last entry as the last missing category.
std::vector<int> categoriesIn(Order order, int n) {
    std::vector<int> out;
    if (order == Order::Forward)
        for (int c = 1; c <= n; ++c) out.push_back(c);
    if (order == Order::Backward)
        for (int c = n; c >= 1; --c) out.push_back(c);
    if (order == Order::EvensFirst) {
        // n - n % 2 is the largest even number up to n. For n = 7 the evens run 6, 4, 2 and the
        // odds follow as 1, 3, 5, 7.
        for (int c = n - n % 2; c >= 2; c -= 2) out.push_back(c);
        for (int c = 1; c <= n; c += 2) out.push_back(c);
    }
    return out;
}

// The done tick of a drawer's category button (on its cell on the waist-belt screen).
engine::Sprite* tick(StylingGame& game, const ScreenCase& sc, int category) {
    engine::Node* button = game.categoryButton(category);
    // On that one screen the tick is a sibling of the button, so it is looked up under the
    // button's parent.
    engine::Node* holder = std::string(sc.name) == "KamerbandhScreen" ? button->parent() : button;
    auto* t = dynamic_cast<engine::Sprite*>(holder->childByTag(101));
    // The tag alone does not prove it is the tick, so the picture is compared too. Anything else
    // gives null, which the caller reports as a missing tick.
    return t && t->pictureFile() == "FS_Right.png" ? t : nullptr;
}

class CompletionTest : public StylingTest, public ::testing::WithParamInterface<std::tuple<ScreenCase, Order>> {};

TEST_P(CompletionTest, TheApplyOfTheLastMissingCategoryCompletesTheLevel) {
    const auto& [sc, order] = GetParam();
    CatalogueScreen* s = game->open(sc);
    std::vector<int> cats = categoriesIn(order, sc.categories);
    for (size_t k = 0; k < cats.size(); ++k) {
        SCOPED_TRACE("category " + std::to_string(cats[k]));
        // Checked before each apply, so the last round shows that all categories but one are still
        // not enough.
        EXPECT_FALSE(game->nextVisible());
        EXPECT_EQ(game->completeLevelWrites(), 0);
        // Alternates items 1 and 3, so completion is not tied to one item number.
        game->apply(cats[k], k % 2 ? 3 : 1);
        if (sc.drawer) {
            for (int c = 1; c <= sc.categories; ++c) {
                engine::Sprite* t = tick(*game, sc, c);
                ASSERT_NE(t, nullptr) << "no tick on category " << c;
                // Looks for c among the first k + 1 entries, those applied so far. With the order
                // 4, 2, 1, 3 and k = 1, categories 4 and 2 are done.
                bool done = std::find(cats.begin(), cats.begin() + long(k) + 1, c) != cats.begin() + long(k) + 1;
                // A tick exists from the start at scale 0, so an undone category is told by its
                // scale and not by a missing sprite.
                EXPECT_FLOAT_EQ(t->scaleX(), done ? 0.5f : 0.0f) << "tick of category " << c;
            }
        }
    }
    EXPECT_TRUE(game->nextVisible());
    EXPECT_EQ(game->completeLevelWrites(), 1);
    // The value stored is one above the screen's own level.
    EXPECT_EQ(game->driver().lastCompleteLevel(), sc.level + 1);
    EXPECT_TRUE(s->isCompleteShown);

    // Items can still be changed; the level is not reported again.
    game->apply(cats.front(), 5);
    // The first category was given item 1 above, so item 5 is a real change.
    EXPECT_EQ(shownOn(sc.name, s, cats.front()), expectedFor(sc.name, cats.front(), 5));
    EXPECT_EQ(game->completeLevelWrites(), 1);
}

// These end up in test names, where GoogleTest allows no spaces or punctuation.
std::string orderName(Order o) {
    return o == Order::Forward ? "Forward" : o == Order::Backward ? "Backward" : "EvensFirst";
}
void PrintTo(Order o, std::ostream* os) { *os << orderName(o); }

INSTANTIATE_TEST_SUITE_P(Screens, CompletionTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Values(Order::Forward, Order::Backward, Order::EvensFirst)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    orderName(std::get<1>(info.param));
                         });

class RepeatedItemsTest : public StylingScreenTest {};

TEST_P(RepeatedItemsTest, SeveralItemsOfTheSameCategoriesDoNotComplete) {
    const ScreenCase& sc = GetParam();
    game->open(sc);
    // Stops one short of the last category. With 5 categories that is 20 applies and still one
    // missing, so a count of applies in place of distinct categories would fail here.
    for (int c = 1; c < sc.categories; ++c)
        for (int i : {1, 3, 5, 7, 9}) game->apply(c, i);
    EXPECT_FALSE(game->nextVisible());
    EXPECT_EQ(game->completeLevelWrites(), 0);
    // One item of the missing category is enough to complete the level.
    game->apply(sc.categories, 9);
    EXPECT_TRUE(game->nextVisible());
    EXPECT_EQ(game->completeLevelWrites(), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, RepeatedItemsTest, ::testing::ValuesIn(kScreens), caseName);

// Every thumbnail and button must stay reachable by touch on long phones and on tablets.
class WindowShapeTest : public ::testing::TestWithParam<std::tuple<ScreenCase, WindowShape>> {};

TEST_P(WindowShapeTest, EveryCategoryCanBeAppliedByTouchAndCompletes) {
    const auto& [sc, window] = GetParam();
    // This class does not derive from the styling fixture, so it resets the globals itself, before
    // the game is built.
    game_testing::resetGameGlobals();
    StylingGame game(window.pixels);
    game.open(sc);
    for (int c = 1; c <= sc.categories; ++c) {
        // Item 9 is the highest that these tests apply.
        game.apply(c, 9);
        EXPECT_EQ(shownOn(sc.name, game.screen(), c), expectedFor(sc.name, c, 9)) << "category " << c;
    }
    EXPECT_TRUE(game.nextVisible());
    EXPECT_EQ(game.completeLevelWrites(), 1);
}

// Runs entries 1 and 2 of the shape table only; entry 0 is left out.
INSTANTIATE_TEST_SUITE_P(Screens, WindowShapeTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Values(kWindowShapes[1], kWindowShapes[2])),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace styling
