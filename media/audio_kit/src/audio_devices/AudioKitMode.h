#pragma once

namespace audio_kit {

// The latency class of an audio endpoint. Only Voip differs: shorter server buffers and
// a smaller minimum ring. Every input is Voip; an output's creator chooses.
enum class Mode : int {
    Media = 0,
    Voip = 1,
    SoundEffect = 2,
};

} // namespace audio_kit
