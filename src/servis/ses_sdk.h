// The voice SDK that the call page loads from the loopback server. It ships
// with the program (copied from tools/ses-sdk at build time); where it was not
// installed the call page reports that the service is unavailable.
#pragma once
#include <QByteArray>
#include <optional>

namespace ses_sdk {
// The SDK's script, or empty when it is not installed.
QByteArray icerik();
// Tests: a stand-in script in place of the installed SDK (an empty one: as
// if it were not installed); nothing restores the installed one.
void _icerikAyarla(std::optional<QByteArray> icerik);
}  // namespace ses_sdk
