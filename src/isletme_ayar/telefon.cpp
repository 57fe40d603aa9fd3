/*
 * Shows the phone number and, on request, a form below it whose inputs leave as the talepGonder
 * signal. State comes in through ayarla, which keeps the status and the busy flag; it, formuAc and
 * formuKapat end in _ciz, which decides from durum_, mesgul_ and form_ what is visible and
 * enabled. The form's widgets exist only while it is open, and their pointers are null otherwise.
 * Sending leaves the form open until formuKapat is called.
 */
#include "isletme_ayar/telefon.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/deger.h"

TelefonSatiri::TelefonSatiri(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("telefonSatiri"));
  auto *dikey = new QVBoxLayout(this);
  dikey->setContentsMargins(0, 0, 0, 0);
  dikey->setSpacing(6);
  auto *satir = new QHBoxLayout;
  auto *etiket = new QLabel(QStringLiteral("Telefon"), this);
  ogeler::rol(etiket, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  satir->addWidget(etiket);
  numara_ = new QLabel(QStringLiteral("-"), this);
  numara_->setObjectName(QStringLiteral("telefonNumarasi"));
  numara_->setTextFormat(Qt::PlainText);
  numara_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  satir->addWidget(numara_);
  degistir_ = new QPushButton(QStringLiteral("Numaramı değiştir"), this);
  degistir_->setObjectName(QStringLiteral("numaramiDegistir"));
  degistir_->setFlat(true);
  degistir_->setCursor(Qt::PointingHandCursor);
  degistir_->setAutoDefault(false);
  satir->addWidget(degistir_);
  satir->addStretch();
  dikey->addLayout(satir);
  bekleyen_ = new QLabel(this);
  bekleyen_->setObjectName(QStringLiteral("bekleyenTalep"));
  bekleyen_->setTextFormat(Qt::PlainText);
  bekleyen_->setWordWrap(true);
  ogeler::rol(bekleyen_, ogeler::Rol::uyari);
  dikey->addWidget(bekleyen_);
  connect(degistir_, &QPushButton::clicked, this, [this] { formuAc(); });
  _ciz();
}

// The tests run left to right, so a missing status or one that is no object answers false before
// the key is looked up; an object without "durum" is not waiting either.
bool TelefonSatiri::bekliyor(const std::optional<Json> &durum) {
  return durum && durum->is_object() &&
         json::metin(durum->value("durum", Json())) == QLatin1String("bekliyor");
}

// May be called while the form is open: only the shown number, the status and the busy flag
// change, so what was typed stays. A missing or empty phone shows as "-".
void TelefonSatiri::ayarla(const Json &kisisel, const std::optional<Json> &durum, bool mesgul) {
  const Json tel = kisisel.is_object() ? kisisel.value("telefon", Json()) : Json();
  const QString t = deger::yaziDegeri(tel).value_or(QString());
  numara_->setText(t.isEmpty() ? QStringLiteral("-") : t);
  durum_ = durum;
  mesgul_ = mesgul;
  _ciz();
}

void TelefonSatiri::formuAc() {
  // A second call keeps the open form and its inputs.
  if (form_) return;
  form_ = new QFrame(this);
  form_->setObjectName(QStringLiteral("telefonFormu"));
  ogeler::rol(form_, ogeler::Rol::inceCerceve, QStringLiteral("#telefonFormu{border-radius:8px;}"));
  auto *f = new QVBoxLayout(form_);
  yeni_ = new QLineEdit(form_);
  yeni_->setObjectName(QStringLiteral("yeniNumara"));
  yeni_->setPlaceholderText(QStringLiteral("Yeni numara (05XX XXX XX XX)"));
  yeni_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  f->addWidget(yeni_);
  kayip_ = new QCheckBox(QStringLiteral("Eski telefonum kayboldu / çalındı"), form_);
  kayip_->setObjectName(QStringLiteral("kayipCalinti"));
  f->addWidget(kayip_);
  aciklama_ = new QLineEdit(form_);
  aciklama_->setObjectName(QStringLiteral("aciklama"));
  aciklama_->setPlaceholderText(QStringLiteral("Açıklama (isteğe bağlı)"));
  f->addWidget(aciklama_);
  auto *d = new QHBoxLayout;
  gonder_ = new QPushButton(QStringLiteral("Talep gönder"), form_);
  gonder_->setObjectName(QStringLiteral("talepGonder"));
  gonder_->setAutoDefault(false);
  ogeler::rol(gonder_, ogeler::Rol::birincil,
              QStringLiteral("QPushButton{border-radius:6px;padding:6px 14px;}"));
  vazgec_ = new QPushButton(QStringLiteral("Vazgeç"), form_);
  vazgec_->setObjectName(QStringLiteral("vazgec"));
  vazgec_->setAutoDefault(false);
  d->addWidget(gonder_);
  d->addWidget(vazgec_);
  d->addStretch();
  f->addLayout(d);
  auto *not_ =
      new QLabel(QStringLiteral("Kayıtlarınız aynı kalır; yalnızca giriş ve iletişim numarası değişir. "
                                "Değişikliği admin onaylar."),
                 form_);
  not_->setWordWrap(true);
  not_->setTextFormat(Qt::PlainText);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  f->addWidget(not_);
  layout()->addWidget(form_);
  // The fields are read at the press and passed on without trimming or checks.
  connect(gonder_, &QPushButton::clicked, this,
          [this] { Q_EMIT talepGonder(yeni_->text(), kayip_->isChecked(), aciklama_->text()); });
  connect(vazgec_, &QPushButton::clicked, this, [this] { formuKapat(); });
  _ciz();
  form_->show();
}

void TelefonSatiri::formuKapat() {
  if (!form_) return;
  // Later: this may run inside a press of one of the form's own buttons.
  form_->hide();
  form_->deleteLater();
  // Cleared at once although the widgets live on until the event loop deletes them: formAcik must
  // answer false now, and a formuAc right after this must build fresh fields.
  form_ = nullptr;
  yeni_ = nullptr;
  kayip_ = nullptr;
  aciklama_ = nullptr;
  gonder_ = nullptr;
  vazgec_ = nullptr;
  _ciz();
}

void TelefonSatiri::_ciz() {
  const bool bekleyen = bekliyor(durum_);
  // An open form is not closed when a request starts waiting; only the link stays hidden.
  degistir_->setVisible(!form_ && !bekleyen);
  bekleyen_->setVisible(bekleyen);
  if (bekleyen) {
    // bekleyen being true means durum_ holds an object, so it can be dereferenced.
    const QString yeni = deger::yaziDegeri(durum_->value("yeni", Json())).value_or(QString());
    bekleyen_->setText(QStringLiteral("Yeni numara (") + yeni + QStringLiteral(") admin onayı bekliyor."));
  }
  // gonder_ is null while the form is closed. On opening, this gives the new button the busy state
  // set earlier.
  if (gonder_) gonder_->setEnabled(!mesgul_);
}
