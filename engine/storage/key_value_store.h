// Typed values by key, kept in one JSON file in the writable directory.
// A missing key reads false / 0 / ""; a damaged file reads as empty and is kept
// aside as <file>.damaged; a store path that is not a regular file reads as
// empty and is never written.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<bool, int, float, std::string>;

    // An empty path keeps everything in memory (flush does nothing).
    explicit KeyValueStore(std::string path = "");

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    void setBool(const std::string& key, bool v) { set(key, v); }
    void setInt(const std::string& key, int v) { set(key, v); }
    void setFloat(const std::string& key, float v) { set(key, v); }
    void setString(const std::string& key, const std::string& v) { set(key, v); }

    // Writes the file atomically; false when it could not be written.
    bool flush();
    const std::string& path() const { return path_; }

    // Told of every write and flush (the headless host logs them).
    std::function<void(const std::string& key, const Value& v)> onWrite;
    std::function<void()> onFlush;

private:
    void set(const std::string& key, Value v);
    void load();
    void keepDamagedCopy();

    std::string path_;
    std::map<std::string, Value> values_;
    bool unusable_ = false;
};

}  // namespace engine
