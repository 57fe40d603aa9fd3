/*
 * Shows one of two pages of a stacked layout: a state line with its retry button, or the content
 * given by the screen. The public calls for loading, failure, empty and content only choose a
 * state and a text; gec alone applies them, setting text, role, button, page and visibility before
 * it announces the change. The cizilen factories build the same element without content, for
 * screens that draw themselves again whole.
 */
#include "ortak/ogeler/okuma_durumu.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "tema/olcek.h"
#include "zemvar/paketler.h"

OkumaDurumu::OkumaDurumu(QWidget *icerik, QWidget *ust) : QWidget(ust), icerik_(icerik) {
  setObjectName(QStringLiteral("okumaDurumu"));
  yigin_ = new QStackedLayout(this);
  yigin_->setContentsMargins(0, 0, 0, 0);
  durumAlani_ = new QWidget(this);
  auto *dikey = new QVBoxLayout(durumAlani_);
  dikey->setContentsMargins(tema::kenarlar(tema::Bosluk::orta));
  dikey->setSpacing(tema::px(tema::Bosluk::ara));
  metin_ = new QLabel(durumAlani_);
  metin_->setObjectName(QStringLiteral("okumaMetni"));
  // Plain text, so that a failure message holding markup characters is shown as written.
  metin_->setTextFormat(Qt::PlainText);
  metin_->setWordWrap(true);
  dikey->addWidget(metin_);
  yeniden_ = new QPushButton(QStringLiteral("Yeniden dene"), durumAlani_);
  yeniden_->setObjectName(QStringLiteral("yenidenDene"));
  // In a dialog an auto-default button could be pressed by Enter meant for another field.
  yeniden_->setAutoDefault(false);
  yeniden_->hide();
  connect(yeniden_, &QPushButton::clicked, this, [this] {
    if (!yenidenIs_) return;
    // A copy: the work may set another retry while it runs.
    const auto is = yenidenIs_;
    // Loading is set before the work starts: work that finishes at once sets its own state, which
    // a later call here would overwrite. It also hides the button, so a second press cannot start
    // the work twice.
    yukleniyor();
    is();
  });
  dikey->addWidget(yeniden_, 0, Qt::AlignLeft);
  yigin_->addWidget(durumAlani_);
  if (icerik_) yigin_->addWidget(icerik_);
  // durum_ already starts as Yukleniyor, so this first pass fills the label without emitting
  // durumDegisti.
  gec(Durum::Yukleniyor, QStringLiteral("Yükleniyor…"));
}

void OkumaDurumu::yukleniyor(const QString &metin) { gec(Durum::Yukleniyor, metin); }

void OkumaDurumu::hata(std::exception_ptr h) { hata(paketler::hataMetni(h)); }

void OkumaDurumu::hata(const QString &metin) {
  gec(Durum::Hata, metin.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : metin);
}

void OkumaDurumu::bos(const QString &metin) { gec(Durum::Bos, metin); }

void OkumaDurumu::icerikGoster() { gec(Durum::Icerik, QString()); }

void OkumaDurumu::yenidenDenemeAyarla(std::function<void()> yeniden) {
  yenidenIs_ = std::move(yeniden);
  // Work given after a failure brings the button up at once, and empty work takes it away; in the
  // other states gec decides at the next change.
  yeniden_->setVisible(durum_ == Durum::Hata && yenidenIs_);
}

void OkumaDurumu::rolleriAyarla(ogeler::Rol bekleme, ogeler::Rol hata, const QString &hataOlcu) {
  beklemeRolu_ = bekleme;
  hataRolu_ = hata;
  hataOlcu_ = hataOlcu;
  if (durum_ != Durum::Icerik) rolVer();
}

// Reads the failure mark on the label, not durum_: gec calls this before it stores the new state,
// so durum_ would still give the role of the previous one.
void OkumaDurumu::rolVer() {
  if (metin_->property("hata").toBool())
    ogeler::rol(metin_, hataRolu_, hataOlcu_);
  else
    ogeler::rol(metin_, beklemeRolu_, QString());
}

void OkumaDurumu::kenarlariAyarla(int sol, int ust, int sag, int alt) {
  durumAlani_->layout()->setContentsMargins(sol, ust, sag, alt);
}

void OkumaDurumu::hizalamaAyarla(Qt::Alignment hiza) {
  metin_->setAlignment(hiza);
  durumAlani_->layout()->setAlignment(metin_, hiza);
  durumAlani_->layout()->setAlignment(yeniden_, hiza);
}

// The label keeps its last text while the content is shown, so that state answers with an empty
// string.
QString OkumaDurumu::metin() const { return durum_ == Durum::Icerik ? QString() : metin_->text(); }

void OkumaDurumu::gec(Durum d, const QString &metin) {
  const bool degisti = d != durum_;
  const bool hataMi = d == Durum::Hata;
  if (d != Durum::Icerik) {
    metin_->setText(metin);
    metin_->setProperty("hata", hataMi);
    rolVer();
  }
  yeniden_->setVisible(hataMi && yenidenIs_);
  if (d != Durum::Icerik)
    yigin_->setCurrentWidget(durumAlani_);
  else if (icerik_)
    yigin_->setCurrentWidget(icerik_);
  // Without a content of its own the element steps aside. It is shown again
  // only inside a parent: shown alone it would open as a window.
  if (d == Durum::Icerik && !icerik_)
    hide();
  else if (isHidden() && parentWidget())
    show();
  // Stored before the signal, so that a listener asking durum() gets the new state. A new text in
  // the same state, such as one failure after another, changes the label but emits nothing.
  durum_ = d;
  if (degisti) Q_EMIT durumDegisti(d);
}

OkumaDurumu *OkumaDurumu::cizilen(const QString &ad, const QString &hata, std::function<void()> yeniden,
                                  QWidget *ust) {
  auto *d = new OkumaDurumu(nullptr, ust);
  d->setObjectName(ad);
  d->kenarlariAyarla(0, 0, 0, 0);
  d->yenidenDenemeAyarla(std::move(yeniden));
  if (!hata.isEmpty()) d->hata(hata);
  return d;
}

OkumaDurumu *OkumaDurumu::cizilen(const QString &ad, QString &hata, std::function<QCoro::Task<>()> oku,
                                  QWidget *ekran, QWidget *ust) {
  return cizilen(
      ad, hata,
      [&hata, oku = std::move(oku), ekran] {
        // Cleared before the read starts: a redraw while it runs then finds `hata` empty and
        // builds the loading state again, not the old failure.
        hata.clear();
        bilesenler::arkada(oku(), ekran);
      },
      ust);
}
