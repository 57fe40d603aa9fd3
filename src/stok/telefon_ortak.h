// What the phone goods receipts and the delivery differences share: the
// badge of a receipt line's status and the tolerant number text.
#pragma once
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"

class QWidget;
namespace ogeler {
class Rozet;
}

namespace stok_telefon {

// The label of a line status ("geldi", "eksik", "fazla", "yanlis",
// "bilinmiyor"); a status not among them keeps its own text.
QString etiketMetni(const QString &durum);
// The five statuses in the order a choice offers them.
const QStringList &durumlar();
// The badge role of a status ("bilinmiyor"'s for one not among them): the
// badge's and the status chooser's look.
ogeler::Rol durumRolu(const QString &durum);
// The status badge, corners slightly rounded.
ogeler::Rozet *etiket(const QString &durum, QWidget *ust = nullptr);
// "" for a missing value, else the value read as a number in Turkish form.
QString sayiYaz(const Json &deger);
QString sayiYaz(const std::optional<double> &deger);
QString sayiYaz(double deger);

}  // namespace stok_telefon
