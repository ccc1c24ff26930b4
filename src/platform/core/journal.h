#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vm {

/// What happened since the automation last asked: sounds played, scenes loaded, log lines.
struct Journal {
    struct Sound {
        std::string clip;
        std::string source;
        long long frame = 0;
    };
    /// A game played for hours with nobody reading the journal must not grow with
    /// it: past this many entries a list forgets its oldest half.
    static constexpr size_t kMaxEntries = 4096;

    std::vector<Sound> sounds;
    std::vector<std::string> scenes;
    std::vector<std::string> logs;
    size_t forgotten = 0;  // entries dropped since the last Clear

    template <class T>
    void Note(std::vector<T>& list, T entry) {
        if (list.size() >= kMaxEntries) {
            list.erase(list.begin(), list.begin() + kMaxEntries / 2);
            forgotten += kMaxEntries / 2;
        }
        list.push_back(std::move(entry));
    }
    void Clear() {
        sounds.clear();
        scenes.clear();
        logs.clear();
        forgotten = 0;
    }
};

}  // namespace vm
