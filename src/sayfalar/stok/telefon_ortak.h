// What the phone goods receipts and the delivery differences share: the
// badge of a receipt line's status and the tolerant number text.
#pragma once
#include <QPair>
#include <QString>
#include <QStringList>

#include "platform/json.h"

class QWidget;
namespace stok_ortak {
class Rozet;
}

namespace stok_telefon {

// The label of a line status ("geldi", "eksik", "fazla", "yanlis",
// "bilinmiyor"); a status not among them keeps its own text.
QString etiketMetni(const QString &durum);
// The five statuses in the order a choice offers them.
const QStringList &durumlar();
// The theme roles of a status's fill and text ("bilinmiyor"'s for one not
// among them), by name for a sheet ("@basariZemin").
QPair<QString, QString> durumRolAdlari(const QString &durum);
// The status badge, corners slightly rounded.
stok_ortak::Rozet *etiket(const QString &durum, QWidget *ust = nullptr);
// "" for a missing value, else the value read as a number in Turkish form.
QString sayiYaz(const Json &deger);

}  // namespace stok_telefon
