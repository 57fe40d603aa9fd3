// What the business's AI assistant shares with the screens that hand it work:
// the question waiting for the assistant page, the counter of its pending
// suggestions and the cleaning of its refusals.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "asistan/asistan_arka.h"
#include "platform/json.h"
#include "veri/asistan_sorusu.h"
#include "veri/gozlenen.h"

namespace isletme_yz_ortak {

// The question handed to the assistant, `asistanSorusu`, is kept below the
// homes (veri/asistan_sorusu.h), since the settings' import history sets it.

// Incremented whenever the set of pending AI suggestions changed here (a
// decision recorded, an action the backend settled); the approval overlay
// counts again.
GozlenenSayac &yzOneriDegisti();

// The failure's user text (paketler::hataMetni) without everything up to
// and including the first `kod` (a pattern such as "(MASA|YOGUNLUK)"), its
// colon and the blanks after it; a text without the code stays as it is.
QString temiz(std::exception_ptr hata, const QString &kod);
QString temizMetin(const QString &metin, const QString &kod);

// The business's automation state (asistan_arka::otomatikDurumum) when it is
// read and is a map; nothing when the read fails (never shown: the next read
// tries again) or the answer is something else.
QCoro::Task<std::optional<asistan_arka::OtomatikDurum>> otomatikDurum(QString kod);

// The business's AI rules after `kural` is deleted, their maps in order;
// nothing when the delete fails (shown nowhere: the rules stay as they were)
// or the answer is no list.
QCoro::Task<std::optional<QList<asistan_arka::FirmaKurali>>> kuralSil(QString kod, Json kural);

// The clock of the AI screens (epoch ms); tests put in their own.
qint64 simdiMs();
void saatAyarla(std::function<qint64()> saat);

}  // namespace isletme_yz_ortak
