// Choosing a picture and preparing it for upload: the longer side limited,
// JPEG at quality 80, as base64 text. Used by the profile photo (400 px) and
// the business documents (1280 px).
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// "profil" itself is taken by a C library function of <unistd.h>.
namespace profil_gorsel {

inline constexpr int kFotoSiniri = 400;
inline constexpr int kBelgeSiniri = 1280;

// The size a picture gets under the limit of its longer side.
QSize _hedefBoyut(QSize boyut, int sinir);
// Decodes, scales and encodes a file's bytes; throws std::runtime_error with
// "Görsel okunamadı, başka bir görsel deneyin." for an undecodable file.
// Safe to call from a worker thread.
QString _hazirla(const QByteArray &dosya, int sinir);

// Opens the open-file dialog and answers the prepared picture, or nothing
// when the person cancelled. Decoding and scaling run on a worker thread.
QCoro::Task<std::optional<QString>> _gorselSec(int sinir, QWidget *baglam = nullptr);

// Tests: answers the chosen file's path (empty: cancelled) instead of the dialog.
void dosyaSeciciAyarla(std::function<QString()> secici);

}  // namespace profil_gorsel
