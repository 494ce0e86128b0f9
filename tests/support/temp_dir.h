// A fresh folder for one test, made the current directory while it lives
// (the readers open bare names relative to it); removed afterwards.
#pragma once

#include <string>
#include <vector>

class TempDir {
public:
    explicit TempDir(bool enter = true);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
    std::string m_previous;
};

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// Names in a folder, without . and ..
std::vector<std::string> ListFolder(const std::string& path);
