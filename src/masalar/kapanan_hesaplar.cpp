// The closed bills of the tables page. The backend keeps of a closed bill
// only its amount and times; the bills closed in the last seven days, with
// their lines, are kept on this computer under one preference per business,
// merged with what the backend closed since the last one held, and shown on
// demand, newest first.
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "masalar/masalar_arka.h"
#include "masalar/masalar_model.h"
#include "masalar/masalar_sayfasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "platform/tercihler.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace {

constexpr qint64 yediGunMs = 604800000;

}  // namespace

QString MasalarSayfasi::kapAnahtar(const QString &kod) { return QStringLiteral("masaKapananlar:") + kod; }

Json MasalarSayfasi::kapananMetni(const QString &saklanan) {
  // A stored text that is no list counts as an empty one and anything in it
  // that is no record is dropped: the read goes on and writes the store
  // anew, so that one bad store cannot stop every later read.
  const Json j = json::ayristir(saklanan.toUtf8());
  Json l = Json::array();
  if (!j.is_array()) return l;
  for (const Json &k : j)
    if (k.is_object()) l.push_back(k);
  return l;
}

qint64 MasalarSayfasi::sonKapanan(const Json &kayitlar) { return masalar_arka::sonKapanan(kayitlar); }

Json MasalarSayfasi::kapananlariBirlestir(const Json &saklanan, const Json &yeni, qint64 simdiMs) {
  return masalar_arka::kapananlariBirlestir(saklanan, yeni, simdiMs - yediGunMs);
}

QCoro::Task<> MasalarSayfasi::kapananlariOku() {
  QPointer<MasalarSayfasi> ben(this);
  const QString kod = kod_;
  const QString anahtar = kapAnahtar(kod);
  const Json saklanan = kapananMetni(deger::metinHali(Tercihler::ortak().deger(anahtar)));
  Json yeni;
  try {
    yeni = co_await masalar_arka::kapananlarYeni(kod, sonKapanan(saklanan));
  } catch (...) {
    yeni = Json::array();  // the missing bills come with the next read, "sonra" has not moved
  }
  const Json kalan = kapananlariBirlestir(saklanan, yeni, QDateTime::currentMSecsSinceEpoch());
  Tercihler::ortak().yaz(anahtar, Json(kalan.dump()));
  if (ben) ben->kapananlar_ = kalan;
}

void MasalarSayfasi::kapananlarAc() {
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("kapananHesaplar"));
  d->setMaximumSize(620, 700);
  // as tall as its list, within the screen (the kit sizes it when shown)
  d->setMinimumWidth(600);
  auto *l = new QVBoxLayout(d);
  auto *bas = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("Kapanan hesaplar"), d);
  baslik->setTextFormat(Qt::PlainText);
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:18px;font-weight:700;"));
  bas->addWidget(baslik, 1);
  auto *kapat = new QPushButton(QStringLiteral("✕"), d);
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setToolTip(QStringLiteral("Kapat"));
  ogeler::rol(kapat, ogeler::Rol::duz);
  connect(kapat, &QPushButton::clicked, d, &QDialog::accept);
  bas->addWidget(kapat);
  l->addLayout(bas);
  auto *not_ = new QLabel(
      QStringLiteral("Ürün ayrıntısı bu bilgisayarda 7 gün saklanır; sunucuda yalnız tutar ve saat kalır."),
      d);
  not_->setTextFormat(Qt::PlainText);
  not_->setWordWrap(true);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  l->addWidget(not_);
  auto *kaydir = bilesenler::kaydirmaAlani(d);
  auto *ic = new QWidget(kaydir);
  auto *il = new QVBoxLayout(ic);
  il->setContentsMargins(0, 0, 0, 0);
  if (kapananlar_.empty()) {
    auto *yok = new QLabel(QStringLiteral("Kayıt yok."), ic);
    yok->setTextFormat(Qt::PlainText);
    yok->setObjectName(QStringLiteral("kayitYok"));
    ogeler::rol(yok, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    il->addWidget(yok);
  }
  for (auto it = kapananlar_.rbegin(); it != kapananlar_.rend(); ++it) {
    const masalar_arka::KapananHesap k = masalar_arka::kapananHesap(*it);
    auto *kart = new QFrame(ic);
    kart->setObjectName(QStringLiteral("kapanan"));
    ogeler::rol(kart, ogeler::Rol::kart, QStringLiteral("QFrame#kapanan{border-radius:8px;}"));
    auto *kl = new QVBoxLayout(kart);
    auto *s1 = new QHBoxLayout;
    auto *masa = new QLabel(QStringLiteral("Masa ") + k.masa, kart);
    masa->setTextFormat(Qt::PlainText);
    ogeler::rol(masa, ogeler::Rol::metin, QStringLiteral("font-weight:700;"));
    s1->addWidget(masa);
    auto *zaman = new QLabel(k.alan + QStringLiteral("  ") + masalar::saatTam(k.acilisMs) +
                                 QStringLiteral(" – ") + masalar::saat(k.kapanisMs),
                             kart);
    zaman->setObjectName(QStringLiteral("zaman"));
    ogeler::rol(zaman, ogeler::Rol::ikincil);
    s1->addWidget(zaman, 1);
    QString tutar = para::tlKisa(k.toplam);
    if (k.odeme) tutar += QStringLiteral(" · ") + *k.odeme;
    auto *t = new QLabel(tutar, kart);
    t->setTextFormat(Qt::PlainText);
    t->setObjectName(QStringLiteral("tutar"));
    ogeler::rol(t, ogeler::Rol::metin, QStringLiteral("font-weight:700;"));
    s1->addWidget(t);
    kl->addLayout(s1);
    QStringList kalemler;
    for (const auto &[adet, ad] : k.kalemler) kalemler << adet + QStringLiteral(" × ") + ad;
    auto *ks = new QLabel(kalemler.join(QStringLiteral(", ")), kart);
    ks->setTextFormat(Qt::PlainText);
    ks->setObjectName(QStringLiteral("kalemler"));
    ks->setWordWrap(true);
    ogeler::rol(ks, ogeler::Rol::ikincil);
    kl->addWidget(ks);
    il->addWidget(kart);
  }
  il->addStretch();
  kaydir->setWidget(ic);
  l->addWidget(kaydir, 1);
  bilesenler::arkada([](QDialog *d) -> QCoro::Task<> { co_await bilesenler::diyalogBekle(d); }(d), this);
}
