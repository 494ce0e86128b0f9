/*
 * Sets a missing runtime folder in this process's environment, so it has to run before the toolkit
 * reads it.
 */
#include "platform/qt/runtime_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

void ProvideRuntimeFolder() {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    if (given != nullptr && *given != '\0') return;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const uid_t uid = geteuid();
    const passwd* user = getpwuid(uid);
    // A user id without a passwd entry, say 1234, gives /tmp/runtime-1234.
    folder += "/runtime-" + (user != nullptr ? std::string(user->pw_name) : std::to_string(uid));
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}
