#pragma once
// A sound clip: mono samples in -1..1 at a fixed sample rate. Clips never change once made, so
// voices and the sound device can share one through std::shared_ptr, and clips of the same
// sound can share one block of samples.
#include <memory>
#include <string>
#include <vector>

namespace sc {

class AudioClip {
  public:
    static constexpr int kDefaultSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);
    AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples,
              int sampleRate = kDefaultSampleRate);

    // Reads a 16-bit PCM WAV file; stereo and wider files are mixed down to mono. The clip is
    // named after the file's stem. Logs the reason and returns nullptr when the file is unusable.
    static std::shared_ptr<AudioClip> loadWav(const std::string& path);
    // Writes the clip as a mono 16-bit PCM WAV file; false (logged) when the file cannot be written.
    bool saveWav(const std::string& path) const;

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return *samples_; }
    const std::shared_ptr<const std::vector<float>>& sharedSamples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    // Length in seconds.
    float length() const { return static_cast<float>(samples_->size()) / static_cast<float>(sampleRate_); }

  private:
    std::string name_;
    std::shared_ptr<const std::vector<float>> samples_;
    int sampleRate_;
};

}  // namespace sc
