/*
 * Computes SHA-256 digests as hex text. FileSha256 and Sha256Hex both fill a nettle context and
 * leave the last step to Hex; the file goes in by blocks of 64 KiB, so memory use does not grow
 * with its size.
 */
#include "data/file_digest.h"

#include <fcntl.h>
#include <nettle/sha2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

std::string Hex(const sha256_ctx& context) {
    // sha256_digest resets the context it finishes, so it gets a copy and the caller's stays as it
    // was.
    sha256_ctx copy = context;
    unsigned char digest[SHA256_DIGEST_SIZE];
    sha256_digest(&copy, sizeof digest, digest);
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

}  // namespace

std::optional<std::string> FileSha256(const std::string& path) {
    // O_NONBLOCK lets the open of a pipe with no writer return at once, so that fstat can refuse
    // it.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    sha256_ctx context;
    sha256_init(&context);
    std::vector<unsigned char> block(std::size_t(1) << 16);
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        sha256_update(&context, std::size_t(got), block.data());
    }
    close(fd);
    return Hex(context);
}

std::string Sha256Hex(const std::string& bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data()));
    return Hex(context);
}
