/*
 * Checks WAV decoding on byte images built in memory, then writing and loading through real files.
 * Wav assembles a whole file around sample bytes that come from Bytes or Raw, and ParseWav must
 * turn it into float samples or refuse it with a reason. The last test sends a clip through
 * WriteWav and LoadWav in a temporary folder and also covers files that cannot be loaded.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "support/TempDir.h"

namespace {

using namespace Engine::Audio;

// Builds a RIFF/WAVE byte image: a fmt chunk (16 bytes, or 40 for extensible) and a data chunk.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              const std::vector<std::uint8_t>& data, bool extensible = false,
                              std::uint32_t dataSizeField = 0xFFFFFFFF) {
  std::vector<std::uint8_t> out;
  // Writes the low bytes of v, least significant first, as RIFF requires: put(0xFFFE, 2) appends
  // FE FF.
  auto put = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  // The RIFF size stays 0 in each image, so the decoding cases pass only if the parser does not
  // rely on it.
  put(0, 4);
  tag("WAVE");
  tag("LIST");  // an unrelated chunk of odd size, padded, must be skipped
  // The size field says 3 but four bytes follow, because RIFF pads odd chunks to an even length. A
  // parser that skips only 3 bytes would look for the next tag one byte early.
  put(3, 4);
  for (std::uint8_t b : {'a', 'b', 'c', '\0'}) out.push_back(b);
  tag("fmt ");
  put(extensible ? 40 : 16, 4);
  // 0xFFFE marks the extensible layout, where the real format code moves into the sub-format field
  // written below.
  put(extensible ? 0xFFFE : format, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * bits / 8, 4);
  put(channels * bits / 8, 2);
  put(bits, 2);
  if (extensible) {
    // The extension is 22 bytes long: 2 for valid bits, 4 for the channel mask and 16 for the
    // sub-format GUID. With the 16 basic bytes and this 2-byte length field, that makes the chunk
    // size of 40.
    put(22, 2);
    put(bits, 2);
    put(0, 4);
    put(format, 2);  // sub-format GUID starts with the plain format code
    for (int i = 0; i < 14; ++i) out.push_back(0);
  }
  tag("data");
  // The default 0xFFFFFFFF means "use the real size", so another value is needed to make the
  // header disagree with the data.
  put(dataSizeField == 0xFFFFFFFF ? static_cast<std::uint32_t>(data.size()) : dataSizeField, 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// Copies the values in the host's byte order, so the result matches the file format only on a
// little-endian machine.
template <class T>
std::vector<std::uint8_t> Raw(std::initializer_list<T> values) {
  std::vector<std::uint8_t> out(values.size() * sizeof(T));
  std::memcpy(out.data(), std::data(values), out.size());
  return out;
}

TEST(Wav, DecodesEverySupportedSampleFormat) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    int channels;
    std::vector<float> samples;
  };
  // Integer samples are divided by half their range: 8-bit is unsigned around 128, so 255 gives
  // 127 / 128 and 0 gives -1, and 16-bit 0x4000 gives 16384 / 32768 = 0.5. The 24-bit value
  // 0xC00000 must be sign-extended to give -0.5.
  const std::vector<Case> cases = {
      {"pcm8", Wav(1, 1, 8000, 8, Bytes({128, 255, 0})), 1, {0.0f, 127.0f / 128.0f, -1.0f}},
      {"pcm16", Wav(1, 1, 44100, 16, Bytes({0x00, 0x40, 0x00, 0x80})), 1, {0.5f, -1.0f}},
      {"pcm24 stereo", Wav(1, 2, 48000, 24, Bytes({0, 0, 0x40, 0, 0, 0xC0})), 2, {0.5f, -0.5f}},
      {"pcm32", Wav(1, 1, 48000, 32, Raw<std::int32_t>({1 << 30})), 1, {0.5f}},
      {"float32", Wav(3, 1, 48000, 32, Raw<float>({0.25f, -0.75f})), 1, {0.25f, -0.75f}},
      {"float64", Wav(3, 1, 48000, 64, Raw<double>({0.125})), 1, {0.125f}},
      {"extensible pcm16", Wav(1, 1, 48000, 16, Bytes({0x00, 0x20}), true), 1, {0.25f}},
      {"four channels keep the first two", Wav(1, 4, 48000, 16, Bytes({0, 0x40, 0, 0xC0, 0, 0x10, 0, 0x10})), 2,
       {0.5f, -0.5f}},
      {"trailing half frame dropped", Wav(1, 1, 48000, 16, Bytes({0x00, 0x40, 0x11})), 1, {0.5f}},
      {"data size past the end is cut to the file", Wav(1, 1, 48000, 16, Bytes({0x00, 0x40}), false, 1000), 1, {0.5f}},
  };
  for (const Case& c : cases) {
    std::string error;
    const ClipPtr clip = ParseWav(c.file, "x", &error);
    ASSERT_TRUE(clip) << c.what << ": " << error;
    EXPECT_EQ(clip->Channels(), c.channels) << c.what;
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the expected
    // size.
    ASSERT_EQ(clip->Samples().size(), c.samples.size()) << c.what;
    for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(clip->Samples()[i], c.samples[i], 1e-6f) << c.what;
  }
}

TEST(Wav, RejectsMalformedFilesWithAReason) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    const char* reason;
  };
  std::vector<std::uint8_t> noData = Wav(1, 1, 48000, 16, {});
  // With no samples, the last 8 bytes are exactly the data tag and its size.
  noData.resize(noData.size() - 8);  // drop the data chunk header
  std::vector<std::uint8_t> truncatedFmt = Wav(1, 1, 48000, 16, {});
  // The RIFF header takes 12 bytes and the LIST chunk 12, so byte 30 falls inside the size field
  // of the fmt chunk.
  truncatedFmt.resize(30);
  const std::vector<Case> cases = {
      {"empty", {}, "not a RIFF"},
      {"not riff", Bytes({'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}), "not a RIFF"},
      {"no fmt", Bytes({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0, 0}), "no fmt"},
      {"truncated fmt", truncatedFmt, "fmt"},
      {"no data", noData, "no data"},
      {"zero channels", Wav(1, 0, 48000, 16, Bytes({0, 0})), "channel"},
      {"zero rate", Wav(1, 1, 0, 16, Bytes({0, 0})), "sample rate"},
      {"12-bit pcm", Wav(1, 1, 48000, 12, Bytes({0, 0})), "unsupported sample format"},
      {"a-law", Wav(6, 1, 8000, 8, Bytes({0})), "unsupported sample format"},
      {"16-bit float", Wav(3, 1, 48000, 16, Bytes({0, 0})), "unsupported sample format"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseWav(c.file, "x", &error)) << c.what;
    // Each reason is only a fragment of the message, so the wording around it may change freely.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Wav, WrittenClipsReadBackExactly) {
  Testing::TempDir dir;
  // The 1.5 lies outside the usual -1 to 1 range. It must survive the round trip, so writing may
  // neither clip nor scale samples.
  const AudioClip clip("loud", 2, 44100, {0.0f, 1.5f, -0.25f, 0.125f});
  // Nothing here creates "sub", so WriteWav has to make missing folders itself.
  ASSERT_TRUE(clip.WriteWav(dir / "sub/loud.wav"));
  std::string error;
  const ClipPtr back = LoadWav(dir / "sub/loud.wav", &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Name(), "loud");
  EXPECT_EQ(back->Channels(), 2);
  EXPECT_EQ(back->SampleRate(), 44100);
  EXPECT_EQ(back->Frames(), 2u);
  EXPECT_EQ(std::vector<float>(back->Samples().begin(), back->Samples().end()),
            std::vector<float>(clip.Samples().begin(), clip.Samples().end()));
  EXPECT_FALSE(LoadWav(dir / "missing.wav", &error));
  EXPECT_NE(error.find("missing.wav cannot be read"), std::string::npos) << error;
  // A file with no end is read only up to the cap.
  EXPECT_FALSE(LoadWav("/dev/zero", &error));
  EXPECT_NE(error.find("is larger than"), std::string::npos) << error;
}

}  // namespace
