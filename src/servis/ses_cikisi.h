// The sound output layer over QtMultimedia: plays one WAV image (16-bit mono
// PCM) at a time; a new image cuts the one still playing. Where the machine
// has no audio output the call fails quietly and the program goes on.
#pragma once
#include <QByteArray>

namespace ses_cikisi {
// False when nothing could be played (no device, a broken image).
bool oynat(const QByteArray &wav);
// True when the machine offers an audio output device.
bool cihazVar();
}  // namespace ses_cikisi
