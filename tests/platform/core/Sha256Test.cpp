#include <string>

#include <gtest/gtest.h>

#include "platform/core/Sha256.h"

namespace {

struct Vector {
  std::string input;
  const char* digest;
};

// FIPS 180-4 examples and NIST byte-oriented vectors; the lengths around 55/56/64 bytes cross the
// padding boundary where a second block is needed.
const Vector kVectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256Test, StandardVectorsInOneCallAndInPieces) {
  for (const Vector& v : kVectors) {
    EXPECT_EQ(Engine::Sha256::HexOf(v.input), v.digest) << "length " << v.input.size();
    // Fed in uneven pieces, the digest must not depend on where the pieces break.
    Engine::Sha256 hash;
    for (std::size_t at = 0, step = 1; at < v.input.size(); at += step, step = step * 3 % 97 + 1) {
      hash.Update(std::string_view(v.input).substr(at, step));
    }
    EXPECT_EQ(Engine::Sha256::ToHex(hash.Finish()), v.digest) << "pieces, length " << v.input.size();
  }
}

TEST(Sha256Test, FinishStartsOver) {
  Engine::Sha256 hash;
  hash.Update("garbage before");
  hash.Finish();
  hash.Update("abc");
  EXPECT_EQ(Engine::Sha256::ToHex(hash.Finish()), kVectors[1].digest);
}

}  // namespace
