#include <gtest/gtest.h>

#include "data/file_digest.h"
#include "support/temp_dir.h"

namespace {

// FIPS 180-2's examples, and a file read in several blocks against Python's hashlib's answer.
TEST(FileDigest, GivesTheStandardsDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    TempDir dir;
    WriteFile("big.txt", std::string(200000, 'a'));  // python3 -c "import hashlib; print(hashlib.sha256(b'a' * 200000).hexdigest())"
    EXPECT_EQ(FileSha256(dir.File("big.txt")), "2287d207f24a941ff3b56c04c8a25ad56b63e3023207b3bb5b4ac0c9869d74be");
    EXPECT_FALSE(FileSha256(dir.File("missing.txt")).has_value());
    EXPECT_FALSE(FileSha256(dir.Path()).has_value());  // a folder
}

}  // namespace
