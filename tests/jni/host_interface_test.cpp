// The compiled Java host against the game's side of the bridge: the native
// callbacks the bridge registers and the static methods the game calls must be
// exactly what the host activities declare, by class, name and JNI signature.
// Read from the class files with javap, so nothing needs to run on Android.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>

#include "tests/jni/jvm.h"

namespace {

using Lines = std::set<std::string>;

// "static native CLASS.NAME()V" for each callback, "static CLASS.NAME(SIG)" for
// each called method.
Lines gameSide() {
    Lines out;
    for (const engine::HostNativeClass& c : HelperClass::hostNativeClasses())
        for (const std::string& name : c.callbacks)
            out.insert("static native " + c.className + "." + name + engine::kJniCallbackSignature);
    for (const HelperClass::HostMethod& m : HelperClass::hostMethods())
        out.insert("static " + std::string(AppActivityClassName) + "." + m.name + m.signature);
    return out;
}

// The same from `javap -p -s` output: every native method of every class (an
// instance one keeps no "static", so it matches nothing), and every public
// static method of the host activity.
Lines hostSide(std::istream& javap) {
    Lines out;
    std::string cls, line, declaration;
    while (std::getline(javap, line)) {
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        if (w.empty()) continue;
        if (line[0] != ' ') {  // "public class org.x.Name extends ... {"
            for (size_t i = 0; i + 1 < w.size(); ++i)
                if (w[i] == "class" || w[i] == "interface") cls = w[i + 1];
            std::replace(cls.begin(), cls.end(), '.', '/');
        } else if (w[0] == "descriptor:" && !declaration.empty()) {
            // The declaration above: modifiers, the result type, then NAME(...
            std::string head = declaration.substr(0, declaration.find('('));
            std::istringstream hw(head);
            std::vector<std::string> m{std::istream_iterator<std::string>(hw), {}};
            auto has = [&](const char* word) { return std::find(m.begin(), m.end(), word) != m.end(); };
            std::string name = cls + "." + m.back() + w[1];
            if (has("native")) out.insert(std::string(has("static") ? "static " : "") + "native " + name);
            else if (has("public") && has("static") && cls == AppActivityClassName) out.insert("static " + name);
            declaration.clear();
        } else {
            declaration = line.find('(') != std::string::npos ? line : "";
        }
    }
    return out;
}

std::string list(const Lines& lines) {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
}

Lines minus(const Lines& a, const Lines& b) {
    Lines out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

TEST(HostInterfaceTest, TheJavaHostDeclaresExactlyWhatTheBridgeRegistersAndCalls) {
    std::string command = std::string("'") + MARIGOLD_JAVAP + "' -p -s";
    int classes = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(MARIGOLD_ANDROID_CLASSES))
        if (f.path().extension() == ".class") {
            command += " '" + f.path().string() + "'";
            ++classes;
        }
    ASSERT_GT(classes, 0) << "no compiled host in " << MARIGOLD_ANDROID_CLASSES;
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ASSERT_EQ(::pclose(pipe), 0) << command;
    std::istringstream javap(text);

    Lines game = gameSide(), host = hostSide(javap);
    EXPECT_EQ(minus(game, host), Lines{}) << "the game's bridge needs these and the Java host lacks them:\n"
                                          << list(minus(game, host));
    EXPECT_EQ(minus(host, game), Lines{}) << "the Java host declares these and the game's bridge neither "
                                             "registers nor calls them:\n"
                                          << list(minus(host, game));
}

}  // namespace
