#pragma once

// The tone of a synthesised voice.
enum class Waveform { Sine, Square, Triangle, Saw, Noise };
