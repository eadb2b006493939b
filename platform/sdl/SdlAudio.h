#pragma once

class IAudioPlatform;

// The SDL audio system, for the sound device to open its output on.
IAudioPlatform& SdlAudioPlatform();
