// The real game, headless on the GL renderer, with a data folder of its own
// that goes with it: what the screen and photo benchmarks play.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "desktop/session.h"

class BenchGame {
public:
    explicit BenchGame(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / ("marigold-" + name + "-" + std::to_string(::getpid()))) {}
    ~BenchGame() {
        session_.reset();
        std::filesystem::remove_all(dir_);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Fixed seed and clock, so that every run plays the same game.
    bool start(engine::Size window, std::string& error) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        host::Options o;
        o.headless = true;
        o.renderer = "gl";
        o.window = window;
        o.dataDir = dir_.string();
        o.seed = 1;
        o.clock = 1'700'000'000;
        session_ = std::make_unique<host::GameSession>(o);
        return session_->start(error);
    }

    host::GameSession& session() { return *session_; }
    engine::Engine& eng() { return session_->engine(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<host::GameSession> session_;
};
