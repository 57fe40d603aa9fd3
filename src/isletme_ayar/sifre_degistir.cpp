/*
 * Lets the signed-in person replace the password through a form that starts closed behind a single
 * button. The widgets are built once; typing, ticking, opening and closing then lead to _ciz,
 * which turns the current state into what is visible and enabled. The send button runs _gonder,
 * which checks the entries locally, awaits the remote function and leaves its outcome in mesaj_
 * for _ciz to show. While that call runs, mesgul_ keeps a second one from starting.
 */
#include "isletme_ayar/sifre_degistir.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/ayar_parcalari/baglantilar.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "zemvar/giris_hatasi.h"
#include "zemvar/isletme_ayar_isletme_ortak.h"
#include "zemvar/oturum.h"

SifreDegistir::SifreDegistir(QString eposta, QWidget *ust) : QWidget(ust), eposta_(std::move(eposta)) {
  setObjectName(QStringLiteral("SifreDegistir"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  ac_ = isletme_ekleri::_cerceveli(QStringLiteral("🔑 Şifre değiştir"), this);
  ac_->setObjectName(QStringLiteral("sifreAc"));
  y->addWidget(ac_, 0, Qt::AlignLeft);
  connect(ac_, &QPushButton::clicked, this, [this] {
    acik_ = true;
    _ciz();
  });

  auto *kutu = new QFrame(this);
  form_ = kutu;
  kutu->setObjectName(QStringLiteral("sifreFormu"));
  kutu->setMaximumWidth(384);
  ogeler::rol(kutu, ogeler::Rol::kart, QStringLiteral("#sifreFormu{border-radius:8px;}"));
  auto *ky = new QVBoxLayout(kutu);
  auto *baslik = new QLabel(QStringLiteral("Şifre değiştir"), kutu);
  renk::stilVer(baslik, QStringLiteral("font-weight:bold;"));
  ky->addWidget(baslik);
  auto girdi = [&](const QString &ipucu, const char *ad) {
    auto *e = new QLineEdit(kutu);
    e->setObjectName(QLatin1String(ad));
    e->setPlaceholderText(ipucu);
    e->setEchoMode(QLineEdit::Password);
    // _ciz uses the checkbox, the message label and the buttons, which do not exist yet here.
    // Nothing sets a text before the constructor ends, so the signal cannot fire too early; a
    // preset text would have to come after them.
    connect(e, &QLineEdit::textChanged, this, [this] { _ciz(); });
    ky->addWidget(e);
    return e;
  };
  eski_ = girdi(QStringLiteral("Şu anki şifre"), "eski");
  yeni_ = girdi(QStringLiteral("Yeni şifre (en az 6 karakter)"), "yeni");
  tekrar_ = girdi(QStringLiteral("Yeni şifre (tekrar)"), "tekrar");
  goster_ = new QCheckBox(QStringLiteral(" Şifreleri göster"), kutu);
  connect(goster_, &QCheckBox::toggled, this, [this] { _ciz(); });
  ky->addWidget(goster_);
  mesajEtiketi_ = new QLabel(kutu);
  mesajEtiketi_->setObjectName(QStringLiteral("mesaj"));
  mesajEtiketi_->setTextFormat(Qt::PlainText);
  mesajEtiketi_->setWordWrap(true);
  ky->addWidget(mesajEtiketi_);
  auto *d = new QHBoxLayout;
  degistir_ = isletme_ekleri::_dolu(QStringLiteral("Değiştir"), kutu);
  degistir_->setObjectName(QStringLiteral("degistir"));
  connect(degistir_, &QPushButton::clicked, this, [this] { _gonder(); });
  kapat_ = isletme_ekleri::_cerceveli(QStringLiteral("Kapat"), kutu);
  kapat_->setObjectName(QStringLiteral("kapat"));
  connect(kapat_, &QPushButton::clicked, this, [this] {
    acik_ = false;
    mesaj_.reset();
    _ciz();
  });
  d->addWidget(degistir_);
  d->addWidget(kapat_);
  d->addStretch();
  ky->addLayout(d);
  y->addWidget(kutu);
  _ciz();
}

void SifreDegistir::_ciz() {
  ac_->setVisible(!acik_);
  form_->setVisible(acik_);
  const auto kip = goster_->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
  // One checkbox governs the three inputs together, so the repeat can be compared by eye with the
  // new password.
  for (QLineEdit *e : {eski_, yeni_, tekrar_}) e->setEchoMode(kip);
  mesajEtiketi_->setVisible(mesaj_.has_value());
  if (mesaj_) {
    mesajEtiketi_->setText(mesaj_->second);
    ogeler::rol(mesajEtiketi_, mesaj_->first ? ogeler::Rol::hata : ogeler::Rol::basari);
  }
  degistir_->setText(mesgul_ ? QStringLiteral("…") : QStringLiteral("Değiştir"));
  // Only emptiness blocks the button. Length and repetition are left to _gonder, so that the
  // person gets a message instead of a dead button.
  degistir_->setEnabled(!mesgul_ && !eski_->text().isEmpty() && !yeni_->text().isEmpty());
}

QCoro::Task<> SifreDegistir::_gonder() {
  QPointer<SifreDegistir> ben(this);
  if (mesgul_) co_return;
  mesaj_.reset();
  const QString eski = eski_->text(), yeni = yeni_->text();
  // size() counts UTF-16 units: "abcde" gives 5 and stops here, "abcdef" gives 6 and goes on.
  if (yeni.size() < 6) {
    mesaj_ = {true, QStringLiteral("Yeni şifre en az 6 karakter olmalı.")};
    _ciz();
    co_return;
  }
  if (yeni != tekrar_->text()) {
    mesaj_ = {true, QStringLiteral("Yeni şifreler aynı değil.")};
    _ciz();
    co_return;
  }
  mesgul_ = true;
  _ciz();
  Json govde = Json::object();
  govde["is"] = "sifre_degistir";
  govde["eposta"] = json::ss(eposta_);
  govde["eski"] = json::ss(eski);
  govde["yeni"] = json::ss(yeni);
  // The outcome stays in a local until the form is known to exist still; the handlers below must
  // not write to members.
  std::optional<std::pair<bool, QString>> sonuc;
  try {
    co_await Oturum::fonksiyon(std::move(govde));
    sonuc = {false, QStringLiteral("Şifreniz değişti.")};
  } catch (const GirisHatasi &h) {
    sonuc = {true, h.mesaj};
  } catch (const std::exception &h) {
    sonuc = {true, isletme_ayar_isletme_ortak::ayarHataMetni(h)};
  }
  if (!ben) co_return;
  if (!sonuc->first) {
    // Each clear() runs _ciz through textChanged, and the emptied inputs then keep the button
    // disabled after a success. After a failure the texts stay, ready to be corrected.
    for (QLineEdit *e : {eski_, yeni_, tekrar_}) e->clear();
  }
  mesaj_ = sonuc;
  mesgul_ = false;
  _ciz();
}
