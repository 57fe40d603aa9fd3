/*
 * Turns a courier earnings rule into display text and lets the user edit one on a card. Rules are
 * read through hakedis_duzeni::duzen() and written back by that namespace's writer functions. Two
 * tables drive the card, the kinds and the fields belonging to each; the constructor builds the
 * radio rows and inputs from them. tur_ holds the chosen kind, turSec() changes it and ciz()
 * brings the widgets in line. On sending, gonder() takes the record or the refusal text from
 * kayit() and awaits the caller's callback, while mesgul_ blocks a second run.
 */
#include "firmalar/teslim_hakedis_duzeni.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_ortak.h"
#include "veri/hakedis_duzeni.h"
#include "zemvar/para.h"

namespace teslim_hakedis_duzeni {

bool duzenGecerli(const Json &duzen) { return hakedis_duzeni::duzen(duzen).gecerli; }

// Builds the line from the back: the per-package part comes first and the hourly or monthly part
// is put in front of it, so "sadecePaketBasi" needs no branch. 25.5 per package with a monthly
// 20000 gives "aylık 20.000 TL + paket başı 25,5 TL".
QString duzenYazi(const Json &kayit) {
  const hakedis_duzeni::Duzen duzen = hakedis_duzeni::duzen(kayit);
  if (!duzen.gecerli) return QStringLiteral("—");
  // A valid rule has a known kind, so tur has a value from here on; the early return must stay
  // above this.
  const QString &tur = *duzen.tur;
  QString s = QStringLiteral("paket başı ") + para::tlYazi(duzen.paketBasiUcret.sayi);
  if (tur == QLatin1String(hakedis_duzeni::saatlikPaketKm))
    s = QStringLiteral("saatlik ") + para::tlYazi(duzen.saatlikUcret.sayi) + QStringLiteral(" + ") + s;
  else if (tur == QLatin1String(hakedis_duzeni::aylikPaketBasi))
    s = QStringLiteral("aylık ") + para::tlYazi(duzen.maas.sayi) + QStringLiteral(" + ") + s;
  if (duzen.iptalDahil) s += QStringLiteral(" · iptal dahil");
  return s;
}

QString tlYaz(const Json &deger) {
  const Json n = teslim_ortak::sayi(deger);
  return para::tlYazi(json::gercek(n, 0));
}

}  // namespace teslim_hakedis_duzeni

// ---------------------------------------------------------------- HakedisDuzeniKarti

namespace {

// One radio row of the card: the kind as stored in the record's tur, and its UTF-8 label. The keys
// must match those that kayit() and the field table compare with.
struct HakedisTuru {
  const char *tur;
  const char *etiket;
};
constexpr HakedisTuru hakedisTurleri[] = {{"saatlikPaketKm", "1) Saatlik + paket başı (+ km bonusu)"},
                                          {"sadecePaketBasi", "2) Sadece paket başı"},
                                          {"aylikPaketBasi", "3) Aylık döngü + paket başı"}};

// One input of the card. tur says under which kind it stands; anahtar is its key in alanlar_ and
// its object name, so a key may occur only once. That is why the per-package amount has three
// keys.
struct HakedisAlani {
  const char *tur;
  const char *anahtar;
  const char *etiket;
};
constexpr HakedisAlani hakedisAlanlari[] = {
    {"saatlikPaketKm", "saatlikUcret", "Saatlik ücret (₺)"},
    {"saatlikPaketKm", "paketBasiSaatlik", "Paket başı ücret (₺)"},
    {"saatlikPaketKm", "kmBasinaPaket", "Her kaç km'de 1 paket bonusu"},
    {"sadecePaketBasi", "paketBasiSadece", "Paket başı ücret (₺)"},
    {"aylikPaketBasi", "sifirlamaGunu", "Her ayın kaçında sıfırlanır (1-31)"},
    {"aylikPaketBasi", "maas", "Sabit aylık maaş (₺, isteğe bağlı)"},
    {"aylikPaketBasi", "paketBasiAylik", "Paket başı ücret (₺)"}};

// The amount of the rule a field is filled from.
const hakedis_duzeni::Tutar &hakedisKaynak(const hakedis_duzeni::Duzen &d, const QString &alan) {
  if (alan.startsWith(QLatin1String("paketBasi"))) return d.paketBasiUcret;
  if (alan == QLatin1String("saatlikUcret")) return d.saatlikUcret;
  if (alan == QLatin1String("kmBasinaPaket")) return d.kmBasinaPaket;
  if (alan == QLatin1String("sifirlamaGunu")) return d.sifirlamaGunu;
  // What is left is maas; a new key in the table needs its own line above, or it would be filled
  // with the salary.
  return d.maas;
}

// A field counts when it is not empty, reads as a number and is at least 0.
std::optional<double> hakedisAlanDolu(const QLineEdit *alan) {
  if (!alan) return std::nullopt;
  const auto d = para::virgulluOku(alan->text());
  if (!d || *d < 0) return std::nullopt;
  return d;
}

}  // namespace

HakedisDuzeniKarti::HakedisDuzeniKarti(Secenekler secenekler, QWidget *ust)
    : QWidget(ust), s_(std::move(secenekler)) {
  setObjectName(QStringLiteral("HakedisDuzeniKarti"));
  const hakedis_duzeni::Duzen ilk = hakedis_duzeni::duzen(s_.mevcut);
  tur_ = ilk.tur;
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kart = new QFrame(this);
  kart->setObjectName(QStringLiteral("hakedisKarti"));
  ogeler::rol(kart, ogeler::Rol::seciliKalem, QStringLiteral("QFrame#hakedisKarti{border-radius:10px;}"));
  dis->addWidget(kart);
  auto *y = new QVBoxLayout(kart);
  y->setContentsMargins(0, 0, 0, 12);
  y->setSpacing(8);

  // header
  auto *bas = new QFrame(kart);
  bas->setObjectName(QStringLiteral("hakedisBasligi"));
  ogeler::rol(
      bas, s_.bant.value_or(ogeler::Rol::markaDolgusu),
      QStringLiteral("QFrame#hakedisBasligi{border-top-left-radius:8px;border-top-right-radius:8px;}"));
  auto *by = new QHBoxLayout(bas);
  by->setContentsMargins(12, 8, 12, 8);
  auto *baslik = new QLabel(s_.baslik, bas);
  baslik->setObjectName(QStringLiteral("hakedisBaslik"));
  ogeler::rol(baslik, ogeler::Rol::markaUstu, QStringLiteral("font-size:14px;font-weight:600;"));
  by->addWidget(baslik, 1);
  if (s_.ayarlardaki) {
    auto *r = teslim_firma::kucukRozet(QStringLiteral("Ayarlardaki"), ogeler::Rol::yuzeyKoyuHap, bas);
    r->setObjectName(QStringLiteral("ayarlardakiRozeti"));
    by->addWidget(r);
  }
  y->addWidget(bas);

  auto *govde = new QWidget(kart);
  auto *g = new QVBoxLayout(govde);
  g->setContentsMargins(12, 4, 12, 0);
  g->setSpacing(6);
  if (s_.ust) {
    s_.ust->setParent(govde);
    g->addWidget(s_.ust);
    g->addSpacing(12);
  }
  // The fields, each filled only from the initial rule's own kind.
  for (const auto &a : hakedisAlanlari) {
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(a.anahtar));
    const QString anahtar = QString::fromLatin1(a.anahtar);
    // Fields of the other kinds stay empty, so a switch of kind does not carry an amount over: an
    // hourly rule with 25 per package leaves paketBasiSadece blank.
    if (tur_ && *tur_ == QLatin1String(a.tur)) {
      const hakedis_duzeni::Tutar &v = hakedisKaynak(ilk, anahtar);
      QString metin = v.yazi.value_or(QString());
      // Only these two have a starting value when the rule lacks them: no km bonus and the 1st of
      // the month. The other amounts stay empty for the user to enter.
      if (!v.yazi) {
        if (anahtar == QLatin1String("kmBasinaPaket")) metin = QStringLiteral("0");
        if (anahtar == QLatin1String("sifirlamaGunu")) metin = QStringLiteral("1");
      }
      e->setText(metin);
    }
    alanlar_.insert(anahtar, e);
  }
  for (const auto &t : hakedisTurleri) {
    const QString tur = QString::fromLatin1(t.tur);
    auto *r = new QRadioButton(QString::fromUtf8(t.etiket), govde);
    r->setObjectName(QStringLiteral("tur_") + tur);
    // The radios share one parent, and Qt does not let code uncheck the checked one of an
    // exclusive group. With the grouping off, a click on the chosen radio unchecks it, and ciz()
    // called from turSec() checks it again.
    r->setAutoExclusive(false);
    r->setChecked(tur_ == tur);
    connect(r, &QRadioButton::clicked, this, [this, tur] { turSec(tur); });
    turDugmeleri_.insert(tur, r);
    g->addWidget(r);
    auto *alanlar = new QWidget(govde);
    alanlar->setObjectName(QStringLiteral("alanlar_") + tur);
    auto *ay = new QVBoxLayout(alanlar);
    ay->setContentsMargins(24, 0, 0, 4);
    ay->setSpacing(4);
    for (const auto &a : hakedisAlanlari) {
      if (QLatin1String(a.tur) != tur) continue;
      auto *sira = new QWidget(alanlar);
      auto *sy = new QHBoxLayout(sira);
      sy->setContentsMargins(0, 0, 0, 0);
      sy->setSpacing(8);
      auto *l = new QLabel(QString::fromUtf8(a.etiket), sira);
      ogeler::rol(l, ogeler::Rol::metin, QStringLiteral("font-size:13px;"));
      QLineEdit *e = alanlar_.value(QString::fromLatin1(a.anahtar));
      // The inputs were made without a parent and get one here, so a table entry whose tur is
      // missing from hakedisTurleri would be neither owned nor shown.
      e->setParent(sira);
      e->setFixedWidth(90);
      e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
      e->setAccessibleName(QString::fromUtf8(a.etiket));
      sy->addWidget(l);
      sy->addWidget(e);
      sy->addStretch(1);
      ay->addWidget(sira);
    }
    turAlanlari_.insert(tur, alanlar);
    g->addWidget(alanlar);
  }
  auto *cizgi = new QFrame(govde);
  cizgi->setFixedHeight(1);
  ogeler::rol(cizgi, ogeler::Rol::kenarDolgusu);
  g->addWidget(cizgi);
  iptal_ = new QCheckBox(QStringLiteral("İptal edilen paketleri dahil et"), govde);
  iptal_->setObjectName(QStringLiteral("iptalDahil"));
  iptal_->setChecked(ilk.iptalDahil);
  g->addWidget(iptal_);
  auto *alt = new QWidget(govde);
  auto *ay = new QHBoxLayout(alt);
  ay->setContentsMargins(0, 0, 0, 0);
  ay->setSpacing(8);
  // The dropped task keeps running, as QCoro starts a coroutine at once and does not end it with
  // its Task object; gonder() has to watch for the card's end itself.
  ana_ = teslim_firma::markaDugme(
      s_.dugmeYazisi, [this] { [[maybe_unused]] auto t = gonder(); }, false, std::nullopt, alt);
  ana_->setObjectName(QStringLiteral("hakedisKaydet"));
  ay->addWidget(ana_);
  // Without a callback, or with the settings' rule already shown, don_ stays null, so callers of
  // donDugmesi() must check it.
  if (s_.ayarlardakineDon && !s_.ayarlardaki) {
    don_ = teslim_firma::cerceveDugme(
        QStringLiteral("Ayarlardakine dön"), [this] { [[maybe_unused]] auto t = ayarlardakineDon(); }, false,
        std::nullopt, alt);
    don_->setObjectName(QStringLiteral("ayarlardakineDon"));
    ay->addWidget(don_);
  }
  mesaj_ = new QLabel(alt);
  mesaj_->setObjectName(QStringLiteral("hakedisMesaji"));
  mesaj_->setWordWrap(true);
  ogeler::rol(mesaj_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  ay->addWidget(mesaj_, 1);
  g->addWidget(alt);
  y->addWidget(govde);
  ciz();
}

// The message belonged to the former choice, so it goes. Texts of the hidden fields are kept and
// come back when their kind is chosen again.
void HakedisDuzeniKarti::turSec(const QString &tur) {
  tur_ = tur;
  mesaj_->clear();
  ciz();
}

QString HakedisDuzeniKarti::mesaj() const { return mesaj_->text(); }

void HakedisDuzeniKarti::ciz() {
  for (auto it = turDugmeleri_.begin(); it != turDugmeleri_.end(); ++it)
    it.value()->setChecked(tur_ == it.key());
  for (auto it = turAlanlari_.begin(); it != turAlanlari_.end(); ++it)
    it.value()->setVisible(tur_ == it.key());
  mesaj_->setVisible(!mesaj_->text().isEmpty());
  ana_->setEnabled(!mesgul_);
}

std::variant<Json, QString> HakedisDuzeniKarti::kayit() const {
  const QString tur = tur_.value_or(QString());
  const bool iptal = iptal_->isChecked();
  if (tur == QLatin1String("saatlikPaketKm")) {
    const auto saatlik = hakedisAlanDolu(alan(QStringLiteral("saatlikUcret")));
    const auto paket = hakedisAlanDolu(alan(QStringLiteral("paketBasiSaatlik")));
    if (!saatlik || !paket) return QStringLiteral("Saatlik ve paket başı ücreti girin.");
    // The bonus is optional: an empty, unreadable or negative distance is written as 0.
    const auto km = hakedisAlanDolu(alan(QStringLiteral("kmBasinaPaket")));
    return hakedis_duzeni::saatlikYaz(*saatlik, *paket, km.value_or(0), iptal);
  }
  if (tur == QLatin1String("sadecePaketBasi")) {
    const auto paket = hakedisAlanDolu(alan(QStringLiteral("paketBasiSadece")));
    if (!paket) return QStringLiteral("Paket başı ücreti girin.");
    return hakedis_duzeni::sadecePaketBasiYaz(*paket, iptal);
  }
  if (tur == QLatin1String("aylikPaketBasi")) {
    const auto gun = hakedisAlanDolu(alan(QStringLiteral("sifirlamaGunu")));
    const auto paket = hakedisAlanDolu(alan(QStringLiteral("paketBasiAylik")));
    // The day must be whole and within 1 to 31 before the cast below: 15.5 fails because floor
    // gives 15, while 0 and 32 fail the range.
    if (!gun || std::floor(*gun) != *gun || *gun < 1 || *gun > 31 || !paket)
      return QStringLiteral("Sıfırlama günü 1-31 arası olmalı, paket başı ücreti girin.");
    const auto maas = hakedisAlanDolu(alan(QStringLiteral("maas")));
    return hakedis_duzeni::aylikYaz(static_cast<qint64>(*gun), *paket, maas.value_or(0), iptal);
  }
  return QStringLiteral("Bir seçenek işaretleyin.");
}

QCoro::Task<> HakedisDuzeniKarti::gonder() {
  if (mesgul_) co_return;
  QPointer<HakedisDuzeniKarti> ben(this);
  mesaj_->clear();
  ciz();
  auto k = kayit();
  if (auto *m = std::get_if<QString>(&k)) {
    mesaj_->setText(*m);
    ciz();
    co_return;
  }
  // Set only after the fields were accepted, so a refusal leaves the button usable; the guard at
  // the top then stops a second send during the wait.
  mesgul_ = true;
  ciz();
  bool tamam = false;
  if (s_.kaydet) {
    // A copy in the coroutine's frame, because s_ goes with the card and the callback must live
    // until its own task has ended.
    auto kaydet = s_.kaydet;
    Json duzen = std::get<Json>(k);
    tamam = co_await kaydet(std::move(duzen));
  }
  if (!ben) co_return;
  // On false the text stays empty, since the caller shows the failure. The wording follows the
  // button: "Kaydet" gives "Kaydedildi.", another text such as "Gönder" gives "Gönderildi.".
  if (tamam)
    mesaj_->setText(s_.dugmeYazisi == QLatin1String("Kaydet") ? QStringLiteral("Kaydedildi.")
                                                              : QStringLiteral("Gönderildi."));
  mesgul_ = false;
  ciz();
}

QCoro::Task<> HakedisDuzeniKarti::ayarlardakineDon() {
  QPointer<HakedisDuzeniKarti> ben(this);
  if (!s_.ayarlardakineDon) co_return;
  auto don = s_.ayarlardakineDon;
  const bool tamam = co_await don();
  if (ben && tamam) {
    mesaj_->setText(QStringLiteral("Ayarlardaki ücrete dönüldü."));
    ciz();
  }
}
