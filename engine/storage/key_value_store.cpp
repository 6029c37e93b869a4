#include "engine/storage/key_value_store.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/platform/file_system.h"

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
constexpr int kDamagedCopies = 9;

// Whole values past int's range read as its nearest end.
int clampedInt(double v) {
    return int(std::clamp(std::trunc(v), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}
}  // namespace

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { load(); }

// File layout: {"key": {"bool": true}, "other": {"int": 3}, ...}, so each value keeps its type.
void KeyValueStore::load() {
    if (path_.empty()) return;
    FileSystem::removeStaleTemporaries(path_);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path_, ec))) {
        // A store kept elsewhere through a link: read and write the file it names.
        fs::path target = fs::canonical(path_, ec);
        if (!ec) path_ = target.string();
    }
    fs::file_status st = fs::symlink_status(path_, ec);
    if (!fs::exists(st)) return;
    if (!fs::is_regular_file(st)) {
        // A directory, pipe or device where the store should be: play on with an
        // empty store and never write over it.
        unusable_ = true;
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (text.empty()) return;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        // Damaged: start empty, but keep the old file beside the new one.
        keepDamagedCopy();
        return;
    }
    for (auto& [key, v] : doc.items()) {
        if (!v.is_object() || v.size() != 1) continue;
        auto it = v.begin();
        if (it.key() == "bool" && it->is_boolean()) {
            values_[key] = it->get<bool>();
        } else if (it.key() == "int" && it->is_number_integer()) {
            values_[key] = clampedInt(it->is_number_unsigned() ? double(it->get<uint64_t>()) : double(it->get<int64_t>()));
        } else if (it.key() == "float" && it->is_number()) {
            double d = it->get<double>();
            if (std::isfinite(d)) values_[key] = float(std::clamp(d, -double(FLT_MAX), double(FLT_MAX)));
        } else if (it.key() == "string" && it->is_string()) {
            values_[key] = it->get<std::string>();
        }
    }
}

void KeyValueStore::keepDamagedCopy() {
    // store.json.damaged, or .damaged.2 and on when earlier ones are kept already.
    std::error_code ec;
    std::string aside = path_ + ".damaged";
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) && n <= kDamagedCopies; ++n)
        aside = path_ + ".damaged." + std::to_string(n);
    fs::rename(path_, aside, ec);
}

void KeyValueStore::set(const std::string& key, Value v) {
    values_[key] = v;
    if (onWrite) onWrite(key, v);
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    if (auto* i = std::get_if<int>(&it->second)) return *i != 0;
    return fallback;
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    if (auto* f = std::get_if<float>(&it->second)) return std::isfinite(*f) ? clampedInt(*f) : fallback;
    return fallback;
}

float KeyValueStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return fallback;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

bool KeyValueStore::flush() {
    if (onFlush) onFlush();
    if (path_.empty()) return true;
    if (unusable_) return false;
    json doc = json::object();
    for (auto& entry : values_) {
        const auto& key = entry.first;  // clang 14 lambdas cannot capture structured bindings
        std::visit([&](auto&& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool>) doc[key] = {{"bool", x}};
            else if constexpr (std::is_same_v<T, int>) doc[key] = {{"int", x}};
            else if constexpr (std::is_same_v<T, float>) doc[key] = {{"float", x}};
            else doc[key] = {{"string", x}};
        }, entry.second);
    }
    // Bytes that are not UTF-8 are replaced rather than refused: the rest must still be saved.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
    return FileSystem::writeAtomic(path_, text.data(), text.size());
}

}  // namespace engine
