// Least form until its own screen lands.
// What other screens use of order entry: the sellable products, the payment
// choices, the business profile and the example order text.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct GirisUrunu {
  qint64 id = 0;
  QString ad;
  std::optional<double> fiyat;
  QString kategori;
};

namespace siparis_girisi {

// The business's sellable products ("firma_urunleri"; inactive ones left out).
QCoro::Task<QList<GirisUrunu>> girisUrunleri(QString firmaKod);
// The first kinds followed by the business's payment kinds, repeats dropped.
QCoro::Task<QStringList> odemeSekilleri(QString firmaKod,
                                        QStringList ilkler = {QStringLiteral("Nakit"), QStringLiteral("Kapıda kart")});
// The business profile text, or nothing when it cannot be read.
QCoro::Task<std::optional<QString>> isProfili(QString firmaKod);
// A short example order for a kind of business.
QString siparisOrnegi(const std::optional<QString> &profil);

}  // namespace siparis_girisi
