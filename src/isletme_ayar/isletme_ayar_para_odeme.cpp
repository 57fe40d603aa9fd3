/*
 * Builds the card's frame, input row and error label once, then has `_ciz` refill the rows from
 * `liste_` whenever the state moves. The constructor starts `_oku`, whose result sets `liste_` and
 * `okundu_`; the field and the row buttons go through `_ekle` and `_sil` into `_degistir`, the one
 * place here that saves. `okundu_` tells `_degistir` whether `liste_` may be the base of a write
 * or must be fetched first.
 */
#include "isletme_ayar/isletme_ayar_para_odeme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/satis/satis_ortak.h"
#include "veri/firma.h"
#include "zemvar/paketler.h"

namespace {

constexpr int _odemeAdiSiniri = 30;

// Compares without regard to case, so "HAVALE" counts as present when "Havale" is listed. Removal
// in `_degistir` compares exactly instead, as it gets the name from the row itself.
bool _odemeListede(const QStringList &liste, const QString &ad) {
  const QString k = ad.toLower();
  for (const QString &m : liste)
    if (m.toLower() == k) return true;
  return false;
}

}  // namespace

OdemeYontemleriKutusu::OdemeYontemleriKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("OdemeYontemleriKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kart = new Kart(Kart::Ayar{QStringLiteral("Ödeme yöntemleri"), nullptr, {}, 16, 12}, this);
  govde_ = kart;
  dis->addWidget(kart);

  listeCercevesi_ = new QFrame(kart);
  listeCercevesi_->setObjectName(QStringLiteral("odemeListesi"));
  ogeler::rol(listeCercevesi_, ogeler::Rol::inceCerceve,
              QStringLiteral("QFrame#odemeListesi{border-radius:6px;}"));
  listeDuzeni_ = new QVBoxLayout(listeCercevesi_);
  listeDuzeni_->setContentsMargins(0, 0, 0, 0);
  listeDuzeni_->setSpacing(0);
  kart->ekle(listeCercevesi_);

  auto *satir = new QWidget(kart);
  auto *y = new QHBoxLayout(satir);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  alan_ = new QLineEdit(satir);
  alan_->setObjectName(QStringLiteral("yeniOdeme"));
  alan_->setPlaceholderText(QStringLiteral("Yeni ödeme yöntemi (ör. Multinet, Havale)"));
  alan_->setMaxLength(_odemeAdiSiniri);
  y->addWidget(alan_, 1);
  QPointer<OdemeYontemleriKutusu> ben(this);
  ekle_ = isletme_ayar_odeme_ortak::markaDugme(
      QStringLiteral("Ekle"),
      [ben] {
        if (ben) ben->_ekle();
      },
      false, satir);
  ekle_->setObjectName(QStringLiteral("ekle"));
  y->addWidget(ekle_);
  kart->ekle(satir);
  // Spaces alone keep the button off. Return does not pass through the button, which is why
  // `_ekle` tests for an empty name itself.
  connect(alan_, &QLineEdit::textChanged, this,
          [this] { ekle_->setEnabled(!alan_->text().trimmed().isEmpty()); });
  connect(alan_, &QLineEdit::returnPressed, this, [this] { _ekle(); });

  hataYazisi_ = new QLabel(kart);
  hataYazisi_->setObjectName(QStringLiteral("hata"));
  hataYazisi_->setWordWrap(true);
  hataYazisi_->setTextFormat(Qt::PlainText);
  ogeler::rol(hataYazisi_, ogeler::Rol::hata);
  kart->ekle(hataYazisi_);

  // Drawing first hides the card, as `liste_` is still unset. `_oku` comes last because a QCoro
  // task starts running at once and may reach `_ciz`, which needs the widgets made above.
  _ciz();
  _oku();
}

QCoro::Task<> OdemeYontemleriKutusu::_oku() {
  QPointer<OdemeYontemleriKutusu> ben(this);
  QStringList l;
  bool tamam = true;
  try {
    const SecimListeleri s = co_await Firma::secimListeleri(kod_);
    l = s.odeme;
  } catch (...) {
    // The two fallback methods show; a change reads the stored list again.
    tamam = false;
  }
  // The box may have been destroyed during the wait; `ben` is then null and no member may be
  // touched.
  if (!ben) co_return;
  if (!tamam) l = QStringList{QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı")};
  okundu_ = tamam;
  liste_ = l;
  _ciz();
}

void OdemeYontemleriKutusu::_ekle() {
  if (!liste_) return;
  const QString ad = alan_->text().trimmed().left(_odemeAdiSiniri);
  if (ad.isEmpty()) return;
  // A duplicate ends here without a request or a message, and the typed text stays in the field.
  if (_odemeListede(*liste_, ad)) return;
  _degistir(ad, true);
}

void OdemeYontemleriKutusu::_sil(const QString &ad) {
  if (!liste_) return;
  _degistir(ad, false);
}

// `ad` is taken by value because the coroutine outlives the caller's string: the redraw below
// discards the row whose button handler holds it.
QCoro::Task<> OdemeYontemleriKutusu::_degistir(QString ad, bool ekle) {
  QPointer<OdemeYontemleriKutusu> ben(this);
  hata_.clear();
  _ciz();
  QStringList temel = *liste_;
  QString hata;
  bool yazilacak = true;
  if (!okundu_) {
    try {
      const SecimListeleri s = co_await Firma::secimListeleri(kod_);
      temel = s.odeme;
    } catch (...) {
      hata = paketler::hataMetni(std::current_exception());
      if (hata.isEmpty()) hata = QStringLiteral("Ödeme yöntemleri okunamadı.");
      yazilacak = false;
    }
    if (!ben) co_return;
    if (yazilacak) {
      // The list just read is adopted before the write, so it is shown even if saving fails, and
      // the next change skips this extra read.
      okundu_ = true;
      liste_ = temel;
    }
  }
  QStringList yeni;
  if (yazilacak) {
    if (ekle) {
      yeni = temel;
      // The stored list may hold it already: nothing to write then.
      if (_odemeListede(temel, ad))
        yazilacak = false;
      else
        yeni << ad;
    } else {
      // Equal sizes mean the name was already gone from the stored list, so there is nothing to
      // save. Example: removing "Nakit" from "Nakit, Havale" leaves 1 of 2 and is written;
      // removing it from "Havale" leaves 1 of 1 and is not.
      for (const QString &m : temel)
        if (m != ad) yeni << m;
      if (yeni.size() == temel.size()) yazilacak = false;
    }
  }
  if (yazilacak) {
    try {
      co_await Firma::secimListesiKaydet(kod_, QStringLiteral("odeme"), yeni);
    } catch (...) {
      hata = paketler::hataMetni(std::current_exception());
      if (hata.isEmpty()) hata = QStringLiteral("Kaydedilemedi.");
      yazilacak = false;
    }
    if (!ben) co_return;
    // `liste_` moves on after the save has succeeded; a failed save leaves the rows as they were,
    // with the error below them.
    if (yazilacak) liste_ = yeni;
  }
  hata_ = hata;
  if (ekle) alan_->clear();
  _ciz();
}

void OdemeYontemleriKutusu::_ciz() {
  govde_->setVisible(liste_.has_value());
  // Empties the layout of rows and separators alike. `takeAt` hands over the layout item, which
  // must be deleted here, while its widget is released separately.
  while (QLayoutItem *o = listeDuzeni_->takeAt(0)) {
    // Out of the tree at once; deleted later, as a row's own button may be
    // the one being pressed.
    if (QWidget *w = o->widget()) {
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
    }
    delete o;
  }
  hataYazisi_->setText(hata_);
  hataYazisi_->setVisible(!hata_.isEmpty());
  ekle_->setEnabled(!alan_->text().trimmed().isEmpty());
  if (!liste_) return;
  QPointer<OdemeYontemleriKutusu> ben(this);
  for (int i = 0; i < liste_->size(); ++i) {
    const QString ad = liste_->at(i);
    // The separator goes before each row but the first: three methods give two lines.
    if (i > 0) {
      auto *c = new QFrame(listeCercevesi_);
      c->setFixedHeight(1);
      ogeler::rol(c, ogeler::Rol::kenarDolgusu, QStringLiteral("border:none;"));
      listeDuzeni_->addWidget(c);
    }
    auto *satir = new QWidget(listeCercevesi_);
    satir->setObjectName(QStringLiteral("odeme:") + ad);
    auto *y = new QHBoxLayout(satir);
    y->setContentsMargins(12, 6, 8, 6);
    y->setSpacing(8);
    auto *adYazisi = new QLabel(ad, satir);
    // Method names are typed by users, so a name holding tags is shown literally instead of being
    // rendered.
    adYazisi->setTextFormat(Qt::PlainText);
    adYazisi->setObjectName(QStringLiteral("ad"));
    renk::stilVer(adYazisi, QStringLiteral("font-weight:500;"));
    y->addWidget(adYazisi, 1);
    if (satis_ortak::kartliOdeme(ad)) {
      auto *pos = new QLabel(QStringLiteral("POS"), satir);
      pos->setObjectName(QStringLiteral("pos"));
      ogeler::rol(pos, ogeler::Rol::bilgiHap,
                  QStringLiteral("border-radius:4px;padding:1px 6px;font-size:11pt;"));
      y->addWidget(pos);
    }
    auto *sil = new QPushButton(QStringLiteral("Sil"), satir);
    sil->setObjectName(QStringLiteral("sil"));
    sil->setFlat(true);
    sil->setCursor(Qt::PointingHandCursor);
    ogeler::rol(sil, ogeler::Rol::sessizTehlike, QStringLiteral("QPushButton{padding:2px 8px;}"));
    // The count is that of the list shown: with two rows both buttons work, with a single row its
    // button is disabled.
    sil->setEnabled(liste_->size() > 1);
    connect(sil, &QPushButton::clicked, this, [ben, ad] {
      if (ben) ben->_sil(ad);
    });
    y->addWidget(sil);
    listeDuzeni_->addWidget(satir);
  }
}
