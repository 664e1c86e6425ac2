/*
 * Gives a test a folder of its own for as long as the object lives, with small helpers to write,
 * read and look up files by paths relative to it.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    // With the tag save, process 4321 and /tmp as temporary folder, the path is /tmp/save_4321.
    // Two live objects in one process need different tags, or the second empties the folder of the
    // first.
    explicit TempFolder(const std::string& tag)
        : m_path(std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid())))
    {
        // An earlier process with the same number may have left files behind.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& relative) const { return (m_path / relative).string(); }

    void Write(const std::string& relative, const std::string& text) const
    {
        const auto file = m_path / relative;
        // Lets a test write a/b.txt without making the folder a first.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Read(const std::string& relative) const
    {
        // A missing file reads as empty text, just like an empty one; Exists tells them apart.
        std::ifstream in(m_path / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(m_path / relative); }

private:
    std::filesystem::path m_path;
};
