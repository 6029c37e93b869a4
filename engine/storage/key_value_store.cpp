#include "engine/storage/key_value_store.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/platform/file_system.h"

namespace engine {

using nlohmann::json;

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { load(); }

// File layout: {"key": {"bool": true}, "other": {"int": 3}, ...}, so each value keeps its type.
void KeyValueStore::load() {
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::string text(std::istreambuf_iterator<char>(in), {});
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return;  // damaged: start empty
    for (auto& [key, v] : doc.items()) {
        if (!v.is_object() || v.size() != 1) continue;
        auto it = v.begin();
        if (it.key() == "bool" && it->is_boolean()) values_[key] = it->get<bool>();
        else if (it.key() == "int" && it->is_number_integer()) values_[key] = it->get<int>();
        else if (it.key() == "float" && it->is_number()) values_[key] = it->get<float>();
        else if (it.key() == "string" && it->is_string()) values_[key] = it->get<std::string>();
    }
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
    if (auto* f = std::get_if<float>(&it->second)) return static_cast<int>(*f);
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
