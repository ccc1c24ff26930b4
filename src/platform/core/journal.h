#pragma once
#include <string>
#include <vector>

namespace vm {

/// What happened since the automation last asked: sounds played, scenes loaded, log lines.
struct Journal {
    struct Sound {
        std::string clip;
        std::string source;
        long long frame = 0;
    };
    std::vector<Sound> sounds;
    std::vector<std::string> scenes;
    std::vector<std::string> logs;
    void Clear() {
        sounds.clear();
        scenes.clear();
        logs.clear();
    }
};

}  // namespace vm
