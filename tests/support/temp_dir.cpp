/*
 * Gives a test a folder of its own and small file helpers. The constructor may enter the folder,
 * and the destructor goes back and deletes it.
 */
#include "support/temp_dir.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

TempDir::TempDir(bool enter) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quivale-test-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so `pattern` holds the path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
    m_path = pattern;
    if (enter) {
        m_previous = std::filesystem::current_path().string();
        std::filesystem::current_path(m_path);
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // An empty m_previous means the folder was never entered. The error_code overloads report
    // failures without throwing from the destructor.
    if (!m_previous.empty()) std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    // A failed assertion returns from this function only; the calling test runs on.
    ASSERT_TRUE(out.good()) << path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    // The iteration order is unspecified, so sort the names before comparing them with a list.
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    return names;
}
