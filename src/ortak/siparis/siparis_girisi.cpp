// Least form until its own screen lands.
#include "ortak/siparis/siparis_girisi.h"

#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>

#include "veri/isletme_profili.h"
#include "zemvar/deger.h"

// Only "urunId" is required; a price that is no number becomes 0. The key comes from the caller
// and is not read from the map.
FormKalemi FormKalemi::saklanandan(const Json &m, qint64 anahtar) {
  const auto id = json::tamSayiMi(json::uye(m, "urunId"));
  if (!id) throw std::invalid_argument("urunId");
  FormKalemi k;
  k.urunId = *id;
  k.ad = deger::metinHali(json::uye(m, "ad"));
  k.adet = static_cast<int>(json::tamSayi(json::uye(m, "adet"), 1));
  k.fiyat = json::gercekMi(json::uye(m, "fiyat")).value_or(0);
  k.anahtar = anahtar;
  // Any other type keeps the defaults, so secim is always an object and ekstra always an array
  // here.
  if (json::uye(m, "secim").is_object()) k.secim = json::uye(m, "secim");
  if (json::uye(m, "ekstra").is_array()) k.ekstra = json::uye(m, "ekstra");
  return k;
}

SiparisGirisi::SiparisGirisi(Girdiler g, QWidget *ust) : QWidget(ust), g_(std::move(g)) {
  setObjectName(QStringLiteral("siparisGirisi"));
  auto *y = new QVBoxLayout(this);
  y->addWidget(new QLabel(QStringLiteral("Sipariş girişi"), this));
}

// Counts first, because the label entry comes before the tables: with five tables, two having a
// numeric "toplam", it ends in "(2/5)".
MasaSecici::MasaSecici(const Json &masalar, std::optional<qint64> secili, const QString &etiket,
                       std::function<void(qint64)> secildi, QWidget *ust)
    : QComboBox(ust) {
  setObjectName(QStringLiteral("masaSecici"));
  int dolu = 0;
  int hepsi = 0;
  for (const Json &m : json::liste(masalar)) {
    ++hepsi;
    if (json::gercekMi(json::uye(m, "toplam"))) ++dolu;
  }
  addItem(QStringLiteral("%1 (%2/%3)").arg(etiket).arg(dolu).arg(hepsi));
  for (const Json &m : json::liste(masalar)) {
    const auto id = json::tamSayiMi(json::uye(m, "id"));
    if (!id) continue;
    QString ad = json::metin(json::uye(m, "ad"));
    const QString alan = json::metin(json::uye(m, "alan"));
    if (!alan.isEmpty()) ad = alan + QStringLiteral(" · ") + ad;
    addItem(ad, QVariant::fromValue(*id));
    // The entry just added is the last one; a loop index would drift once a table without an id is
    // skipped.
    if (secili && *secili == *id) setCurrentIndex(count() - 1);
  }
  // activated comes from the user's choice only, so the preselection above does not call secildi.
  // The label entry has no data and is ignored.
  connect(this, &QComboBox::activated, this, [this, secildi = std::move(secildi)](int i) {
    const QVariant v = itemData(i);
    if (v.isValid() && secildi) secildi(v.toLongLong());
  });
}

namespace siparis_girisi {

QCoro::Task<QList<GirisUrunu>> girisUrunleri(QString kod, bool kasa) {
  Q_UNUSED(kod);
  Q_UNUSED(kasa);
  co_return QList<GirisUrunu>{};
}

// Keys count down from -1, so three lines get -1, -2 and -3. One line without a valid "urunId"
// throws and ends the whole conversion.
QList<FormKalemi> duzenlenecekKalemler(const Json &siparis, const QList<GirisUrunu> &urunler) {
  Q_UNUSED(urunler);
  QList<FormKalemi> sonuc;
  qint64 anahtar = -1;
  for (const Json &k : json::liste(json::uye(siparis, "kalemler"))) sonuc.append(FormKalemi::saklanandan(k, anahtar--));
  return sonuc;
}

// A failed read and an absent profile both give nullopt, so callers cannot tell them apart.
QCoro::Task<std::optional<QString>> isProfili(QString kod) {
  try {
    const auto p = co_await isletme_profili::oku(kod);
    if (p) co_return p->profil;
  } catch (...) {
  }
  co_return std::nullopt;
}

// An unknown profile counts as no shelf profile.
bool rafProfiliMi(const std::optional<QString> &profil) {
  return profil && isletme_profili::rafProfiliMi(*profil);
}

}  // namespace siparis_girisi
