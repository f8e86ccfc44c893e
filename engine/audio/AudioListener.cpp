/*
 * Forwards each static call to the audio service of the given engine, which holds the values; the
 * first call adds that service if the engine has none.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"

namespace eng {

float AudioListener::volume(Engine& engine) { return AudioService::Of(engine).volume(); }
void AudioListener::SetVolume(Engine& engine, float v) { AudioService::Of(engine).SetVolume(v); }
bool AudioListener::paused(Engine& engine) { return AudioService::Of(engine).paused(); }
void AudioListener::SetPause(Engine& engine, bool paused) { AudioService::Of(engine).SetPaused(paused); }

}  // namespace eng
