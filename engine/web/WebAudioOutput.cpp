/*
 * Opens the page's audio at the clips' sample rate on construction, then passes blocks of samples
 * straight through.
 */
#include "engine/web/WebAudioOutput.h"

#include "engine/audio/AudioClip.h"

extern "C" {
void eraforge_audio_open(int rate);
void eraforge_audio_write(const float* samples, int count);
}

WebAudioOutput::WebAudioOutput() {
    eraforge_audio_open(AudioClip::SampleRate);
}

void WebAudioOutput::Write(const float* samples, std::size_t count) {
    eraforge_audio_write(samples, static_cast<int>(count));
}
