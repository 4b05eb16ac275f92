/*
 * Builds clips from float samples and converts them to and from WAV bytes. LoadWav reads a
 * size-limited file and passes its bytes to ParseWav, which walks the chunks, checks the format,
 * decodes sample by sample and constructs the clip. WriteWav goes the other way, assembling the
 * whole file in memory before writing it. Reading problems come back as null with a reason through
 * Fail, while the constructors throw on bad arguments.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "platform/core/FileRead.h"

namespace Engine::Audio {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("audio clip channels must be 1 or 2");
  if (sampleRate_ < 8000 || sampleRate_ > 192000) throw std::invalid_argument("audio clip sample rate out of range");
  // Drops a trailing partial frame, so 7 stereo samples become 6 and make 3 frames. This must
  // follow the channel check, since zero channels would divide by zero.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::size_t frames)
    : AudioClip(std::move(name), channels, sampleRate, std::vector<float>{}) {
  // The delegated constructor checks the arguments and derives 0 frames from the empty vector, so
  // the requested length has to be set after it.
  frames_ = frames;
}

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Low byte first, as WAV requires: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

ClipPtr Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return nullptr;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Expects a format and bit depth already accepted by ParseWav: a float that is not 32 bit is read
// as 8 bytes, and a PCM depth other than 8, 16 or 24 as 4 bytes. Integers are divided by half
// their range, so 16-bit -32768 gives -1.0 and 16384 gives 0.5. Float samples are not clamped.
float DecodeSample(const std::uint8_t* p, std::uint16_t format, std::uint16_t bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      float f;
      // Copied rather than cast, because the sample may sit at an unaligned address in the file
      // bytes.
      std::memcpy(&f, p, 4);
      return f;
    }
    double d;
    std::memcpy(&d, p, 8);
    return static_cast<float>(d);
  }
  switch (bits) {
    // 8-bit PCM is unsigned with silence at 128, so 0 gives -1.0 and 192 gives 0.5.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(Get16(p))) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that their sign bit lands in bit 31, and
      // the later shift right by 8 extends it. FF FF FF becomes 0xFFFFFF00, or -256, and then -1.
      std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                 static_cast<std::uint32_t>(p[1]) << 16 |
                                                 static_cast<std::uint32_t>(p[2]) << 24);
      return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(Get32(p))) / 2147483648.0f;
  }
}

}  // namespace

bool AudioClip::WriteWav(const std::filesystem::path& path, std::string* error) const {
  if (Silent()) {
    if (error) *error = "the clip '" + name_ + "' is silent: it has no samples to write";
    return false;
  }
  const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 4);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36. With 100
  // stereo frames the data takes 800 bytes and this field holds 836.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatFloat);
  Put16(out, static_cast<std::uint16_t>(channels_));
  Put32(out, static_cast<std::uint32_t>(sampleRate_));
  // Bytes per second, then bytes per frame: 48000 Hz stereo gives 384000 and 8.
  Put32(out, static_cast<std::uint32_t>(sampleRate_ * channels_ * 4));
  Put16(out, static_cast<std::uint16_t>(channels_ * 4));
  Put16(out, 32);
  PutTag(out, "data");
  Put32(out, dataBytes);
  const std::size_t header = out.size();
  out.resize(header + dataBytes);
  std::memcpy(out.data() + header, samples_.data(), dataBytes);

  std::error_code ec;
  // The error code is not examined here; if the directory is still missing, the open fails and the
  // stream check below reports it.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

ClipPtr ParseWav(std::span<const std::uint8_t> bytes, std::string name, std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF/WAVE file");

  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  bool haveFormat = false;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;

  std::size_t pos = 12;
  // Requires a full 8-byte chunk header, which also keeps the subtraction for `available` from
  // wrapping below zero.
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::size_t size = Get32(chunk + 4);
    const std::size_t available = bytes.size() - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below end at byte 16 of the chunk body, so a shorter or cut-off chunk is
      // refused before they are touched.
      if (size < 16 || size > available) return Fail(error, "bad fmt chunk");
      format = Get16(chunk + 8);
      channels = Get16(chunk + 10);
      rate = Get32(chunk + 12);
      bits = Get16(chunk + 22);
      if (format == kFormatExtensible) {
        if (size < 40) return Fail(error, "bad extensible fmt chunk");
        format = Get16(chunk + 8 + 24);  // first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = std::min(size, available);  // tolerate a writer that left the size unpatched
      // The walk ends at the first data chunk, so a fmt chunk placed after it is not found and the
      // file is refused.
      break;
    }
    if (size > available) break;
    // Chunks are padded to an even length: a 5-byte body advances 8 + 5 + 1 = 14 bytes.
    pos += 8 + size + (size & 1);
  }
  if (!haveFormat) return Fail(error, "no fmt chunk");
  if (!data) return Fail(error, "no data chunk");
  // These checks come before the frame arithmetic, where a zero channel count or bit depth would
  // lead to division by zero.
  if (channels < 1 || channels > 16) return Fail(error, "unsupported channel count " + std::to_string(channels));
  if (rate < 8000 || rate > 192000) return Fail(error, "unsupported sample rate " + std::to_string(rate));
  const bool pcmOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floatOk = format == kFormatFloat && (bits == 32 || bits == 64);
  if (!pcmOk && !floatOk) {
    return Fail(error, "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bit");
  }

  const std::size_t bytesPerSample = bits / 8u;
  const std::size_t frameBytes = bytesPerSample * channels;
  // Rounds down, dropping an incomplete last frame: 24-bit stereo has 6-byte frames, so 100 data
  // bytes yield 16 frames and 4 bytes are ignored.
  const std::size_t frames = dataSize / frameBytes;
  const int outChannels = channels >= 2 ? 2 : 1;
  std::vector<float> samples(frames * static_cast<std::size_t>(outChannels));
  for (std::size_t f = 0; f < frames; ++f) {
    for (int c = 0; c < outChannels; ++c) {
      // The source offset steps by the full frame, including channels that are not kept. In
      // 6-channel 16-bit sound frames are 12 bytes apart, and only the samples at bytes 0 and 2 of
      // each are read.
      samples[f * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] =
          DecodeSample(data + f * frameBytes + static_cast<std::size_t>(c) * bytesPerSample, format, bits);
    }
  }
  return std::make_shared<AudioClip>(std::move(name), outChannels, static_cast<int>(rate), std::move(samples));
}

ClipPtr LoadWav(const std::filesystem::path& path, std::string* error) {
  std::string why;
  const std::optional<std::string> bytes = ReadWholeFile(path, kMaxWavFileBytes, &why);
  if (!bytes) return Fail(error, path.string() + " " + why);
  // The view borrows from `bytes`, which must stay alive during parsing. The clip gets its own
  // decoded samples and does not refer back to it.
  const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  // The clip is named after the file without directory or extension, so "sounds/shot.wav" becomes
  // "shot".
  ClipPtr clip = ParseWav(view, path.stem().string(), &why);
  if (!clip) return Fail(error, path.string() + ": " + why);
  return clip;
}

}  // namespace Engine::Audio
