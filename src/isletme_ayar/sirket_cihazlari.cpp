/*
 * Manages the shared tablets and phones of one business: adding, pairing by code, switching on or
 * off, renaming and deleting. The constructor builds the fixed entry row and starts _oku, which
 * fills liste_; ciz builds the changing part below from liste_, hata_ and mesgul_. Every change
 * goes through islem, whose successful answer replaces the whole list, so rows are redrawn and not
 * edited in place. Because requests and dialogs are awaited, the coroutines hold a QPointer to the
 * box and check it before touching members again.
 */
#include "isletme_ayar/sirket_cihazlari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "isletme_ayar/cihaz_penceresi.h"
#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using namespace isletme_ayar_cihazlar;
using isletme_ayar_arka::SirketCihazi;

SirketCihazlariKutusu::SirketCihazlariKutusu(QString kod, QString tur, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), tur_(std::move(tur)) {
  setObjectName(QStringLiteral("SirketCihazlariKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("sirketPaneli"));
  ogeler::rol(panel, ogeler::Rol::zemin, QStringLiteral("#sirketPaneli{border-radius:8px;}"));
  dis->addWidget(panel);
  auto *y = new QVBoxLayout(panel);
  y->setContentsMargins(12, 12, 12, 12);
  y->setSpacing(8);
  auto *bas = new QLabel(panel);
  bas->setTextFormat(Qt::RichText);
  bas->setWordWrap(true);
  bas->setText(
      QStringLiteral("<span style=\"font-weight:500;\">Şirket cihazları </span>") +
      ogeler::parca(QStringLiteral("(ortak tablet / telefon; çalışan kendi adıyla ya da anonim girer)")));
  y->addWidget(bas);
  y->addWidget(cihazYazi(
      QStringLiteral(
          "Cihaza Velnora Çalışan kurulur; giriş ekranındaki \"Şirket cihazı olarak bağla\"ya buradaki 6 "
          "haneli kod girilir (10 dk geçerli). Cihazda çalışan listeden adını seçer; sipariş ve depo "
          "işlemleri o adla yazılır. Kapatınca cihaz çalışmaz; kod yenilenince eski cihaz düşer."),
      panel, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  auto *satir = new QWidget(panel);
  auto *ak = new ogeler::AkisDuzeni(satir, 8);
  ad_ = new QLineEdit(satir);
  ad_->setObjectName(QStringLiteral("sirketCihazAdi"));
  ad_->setFixedWidth(260);
  ad_->setMaxLength(40);
  ad_->setPlaceholderText(QStringLiteral("Cihaz adı (ör. Salon tableti)"));
  // A letter changes only whether "Ekle" can be pressed: the list stays.
  connect(ad_, &QLineEdit::textChanged, this,
          [this] { ekle_->setEnabled(!ad_->text().trimmed().isEmpty() && !mesgul_); });
  // Enter reaches ekle() even while the button is disabled, which is why ekle() repeats the checks
  // for a blank name and a running change.
  connect(ad_, &QLineEdit::returnPressed, this, [this] { bilesenler::arkada(ekle(), this); });
  ak->addWidget(ad_);
  turlar_ = new QComboBox(satir);
  turlar_->setObjectName(QStringLiteral("sirketTur"));
  turlar_->addItem(turEtiketi(QStringLiteral("garson")), QStringLiteral("garson"));
  turlar_->addItem(turEtiketi(QStringLiteral("depo")), QStringLiteral("depo"));
  const int i = turlar_->findData(tur_);
  // findData gives -1 for a type that is not offered, and setting that index would leave the combo
  // box blank.
  if (i >= 0) turlar_->setCurrentIndex(i);
  // activated comes only from a choice by the person, so the preselection above does not pass
  // through here.
  connect(turlar_, &QComboBox::activated, this, [this](int i) { tur_ = turlar_->itemData(i).toString(); });
  ak->addWidget(turlar_);
  anonim_ = new QCheckBox(QStringLiteral("anonim giriş"), satir);
  anonim_->setObjectName(QStringLiteral("anonim"));
  anonim_->setChecked(true);
  connect(anonim_, &QCheckBox::toggled, this, [this](bool b) { anonimAcik_ = b; });
  ak->addWidget(anonim_);
  ekle_ = dugme(
      QStringLiteral("+ Şirket cihazı"), Gorunum::dolu, [this] { bilesenler::arkada(ekle(), this); }, satir);
  ekle_->setObjectName(QStringLiteral("sirketEkle"));
  ak->addWidget(ekle_);
  y->addWidget(satir);
  govde_ = new QWidget(panel);
  y->addWidget(govde_);
  // Needs ekle_ and govde_, so it comes after both. With liste_ still unset, this first drawing
  // shows the read state until _oku brings the list.
  ciz();
  bilesenler::arkada(_oku(), this);
}

QCoro::Task<> SirketCihazlariKutusu::_oku() {
  QPointer<SirketCihazlariKutusu> ben(this);
  std::optional<QList<SirketCihazi>> l;
  QString hata;
  try {
    l = co_await isletme_ayar_arka::sirketCihazlari(kod_);
  } catch (...) {
    hata = islemHatasi(std::current_exception());
  }
  if (!ben) co_return;
  // An answer without a list and without an exception leaves both locals empty; the general text
  // then stands in, so that the read state has a failure to show.
  if (l)
    ben->liste_ = std::move(l);
  else
    ben->hata_ = hata.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : hata;
  ben->ciz();
}

// An unknown type is returned as it is, so a row still shows something for it.
QString SirketCihazlariKutusu::turEtiketi(const QString &tur) {
  if (tur == QLatin1String("garson")) return QStringLiteral("Sipariş (garson)");
  if (tur == QLatin1String("depo")) return QStringLiteral("Depo (barkod)");
  return tur;
}

// Builds the line from the values that are present. A device named "Tablet" without a user gives
// "Bağlı: Tablet · kimse giriş yapmadı"; with no device and no user only "Henüz cihaz bağlanmadı"
// remains, since the missing sign-in says nothing new there. The last-seen time is added in either
// case.
QString SirketCihazlariKutusu::durumSatiri(const SirketCihazi &c) {
  const bool bagli = c.cihazAdi.has_value();
  QString s = bagli ? QStringLiteral("Bağlı: ") + *c.cihazAdi : QStringLiteral("Henüz cihaz bağlanmadı");
  if (!c.sonKullanici) {
    if (bagli) s += QStringLiteral(" · kimse giriş yapmadı");
  } else {
    s += QStringLiteral(" · çalışan: ") + *c.sonKullanici;
    if (c.oturumZamani) s += QStringLiteral(" (") + tarihSaat(Json(*c.oturumZamani)) + QLatin1Char(')');
  }
  if (c.sonGorulme) s += QStringLiteral(" · son görülme ") + tarihSaat(Json(*c.sonGorulme));
  return s;
}

// Runs one change from start to end: marks the box busy, awaits the request, stores the answer and
// redraws. The task is taken by value, so it lives in this coroutine's frame during the wait. The
// result is true only when a list came back and the box still exists.
QCoro::Task<bool> SirketCihazlariKutusu::islem(QCoro::Task<std::optional<QList<SirketCihazi>>> is) {
  QPointer<SirketCihazlariKutusu> ben(this);
  mesgul_ = true;
  hata_.clear();
  // Redrawn before the wait, so that the row buttons and "Ekle" are disabled while the request
  // runs.
  ciz();
  std::optional<QList<SirketCihazi>> l;
  QString hata;
  try {
    l = co_await std::move(is);
    // Every answer is the whole list; another shape is no success.
    if (!l) hata = QStringLiteral("İşlem yapılamadı.");
  } catch (...) {
    hata = islemHatasi(std::current_exception());
  }
  if (!ben) co_return false;
  // After a failure the earlier list stays on screen, with the error row above it.
  if (l) ben->liste_ = std::move(l);
  ben->hata_ = hata;
  ben->mesgul_ = false;
  ben->ciz();
  co_return hata.isEmpty();
}

// Trimming serves only the check for a blank name; the text is sent as typed. The input is emptied
// only after a success, so a failed name can be tried again without retyping.
QCoro::Task<> SirketCihazlariKutusu::ekle() {
  const QString ad = ad_->text();
  if (ad.trimmed().isEmpty() || mesgul_) co_return;
  QPointer<SirketCihazlariKutusu> ben(this);
  const bool tamam = co_await islem(isletme_ayar_arka::sirketCihaziEkle(kod_, ad, tur_, anonimAcik_));
  if (ben && tamam) ben->ad_->clear();
}

// The device is taken by value: the list and its rows may be replaced while the dialog is open,
// and a reference into them would dangle.
QCoro::Task<> SirketCihazlariKutusu::adDegistir(SirketCihazi c) {
  QPointer<SirketCihazlariKutusu> ben(this);
  // On the heap: the dialog is deleted later by the wait, after this
  // coroutine has gone on.
  auto *d = new QDialog(this);
  d->setObjectName(QStringLiteral("adDegistir"));
  d->setWindowTitle(QStringLiteral("Adını değiştir"));
  auto *v = new QVBoxLayout(d);
  v->addWidget(new QLabel(QStringLiteral("Cihaz adı"), d));
  auto *alan = new QLineEdit(c.ad, d);
  alan->setObjectName(QStringLiteral("yeniAd"));
  v->addWidget(alan);
  auto *h = new QHBoxLayout;
  auto *vaz = new QPushButton(QStringLiteral("Vazgeç"), d);
  vaz->setObjectName(QStringLiteral("vazgec"));
  auto *tam = new QPushButton(QStringLiteral("Tamam"), d);
  tam->setObjectName(QStringLiteral("tamam"));
  h->addStretch();
  h->addWidget(vaz);
  h->addWidget(tam);
  v->addLayout(h);
  connect(vaz, &QPushButton::clicked, d, &QDialog::reject);
  connect(tam, &QPushButton::clicked, d, &QDialog::accept);
  connect(alan, &QLineEdit::returnPressed, d, &QDialog::accept);
  alan->setFocus();
  // The input belongs to the dialog and can go with it, so it gets its own guard beside the one
  // for the box.
  QPointer<QLineEdit> yazilan(alan);
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (!ben || !yazilan || sonuc != QDialog::Accepted) co_return;
  const QString yeni = yazilan->text();
  // A blank name ends the renaming quietly, just like cancelling; no request is made.
  if (yeni.trimmed().isEmpty()) co_return;
  co_await ben->islem(isletme_ayar_arka::sirketCihaziAdi(ben->kod_, c.id, yeni));
}

// Asks first and sends the request only after a yes. The device is a copy here too, because its
// name and id are used around a wait.
QCoro::Task<> SirketCihazlariKutusu::sil(SirketCihazi c) {
  QPointer<SirketCihazlariKutusu> ben(this);
  const QString soru = c.ad + QStringLiteral(" silinsin mi? Bağlı cihaz çalışmaz.");
  const QString evet = QStringLiteral("Sil");
  const bool tamam = co_await bilesenler::onayIste(this, soru, evet, true);
  if (!tamam || !ben) co_return;
  co_await ben->islem(isletme_ayar_arka::sirketCihaziSil(ben->kod_, c.id));
}

void SirketCihazlariKutusu::ciz() {
  // The same condition as in the input's handler, repeated because mesgul_ also changes without
  // any typing.
  ekle_->setEnabled(!ad_->text().trimmed().isEmpty() && !mesgul_);
  auto *y = cihaz_penceresi::yenidenBasla(govde_, this, {}, 0, 8);
  // Before the list is read, a failure is the read's: the read state shows it.
  if (liste_ && !hata_.isEmpty())
    y->addWidget(cihaz_penceresi::hataSatiri(hata_, govde_, QStringLiteral("font-size:14px;")));
  // An unset list means it was never read; an empty one was read and has no devices. The two must
  // stay apart, since only the first offers the read again.
  if (!liste_) {
    auto *okuma = OkumaDurumu::cizilen(
        QStringLiteral("sirketOkuma"), hata_, [this] { return _oku(); }, this, govde_);
    y->addWidget(okuma);
    return;
  }
  if (liste_->isEmpty()) {
    y->addWidget(cihaz_penceresi::durumSatiri(QStringLiteral("Henüz şirket cihazı yok."), govde_,
                                              QStringLiteral("bos")));
    return;
  }
  QVBoxLayout *ky = nullptr;
  QFrame *kart = cihaz_penceresi::listeKarti(govde_, QStringLiteral("sirketListesi"), QMargins(), &ky);
  ky->setSpacing(0);
  cihaz_penceresi::satirlar(ky, kart, *liste_, [this, kart](const SirketCihazi &c) -> QWidget * {
    const QString id = deger::metinHali(c.id);
    auto *s = new QWidget(kart);
    s->setObjectName(QStringLiteral("sirket:") + id);
    const bool aktif = c.aktif;
    const bool anonim = c.anonim;
    if (!aktif) {
      // The effect fades the whole row, its buttons included, but does not disable them: a closed
      // device must still be openable.
      auto *o = new QGraphicsOpacityEffect(s);
      o->setOpacity(0.6);
      s->setGraphicsEffect(o);
    }
    auto *sy = new QVBoxLayout(s);
    sy->setContentsMargins(8, 8, 8, 8);
    sy->setSpacing(4);
    auto *bw = new QWidget(s);
    auto *ba = new ogeler::AkisDuzeni(bw, 6);
    ba->addWidget(cihazYazi(c.ad, bw, QStringLiteral("font-weight:700;"), QStringLiteral("ad")));
    ba->addWidget(cihazCipi(turEtiketi(c.tur), bw, ogeler::Rol::zeminKoyuHap, QStringLiteral("tur")));
    if (!aktif)
      ba->addWidget(
          cihazCipi(QStringLiteral("kapalı"), bw, ogeler::Rol::kapaliCip, QStringLiteral("kapali")));
    if (!anonim)
      ba->addWidget(cihazCipi(QStringLiteral("anonim kapalı"), bw, ogeler::Rol::zeminKoyuHap,
                              QStringLiteral("anonimKapali")));
    sy->addWidget(bw);
    sy->addWidget(cihazYazi(durumSatiri(c), s, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"),
                            QStringLiteral("durum")));
    const QString &kod = c.kod;
    if (!kod.isEmpty()) {
      auto *kk = new QLabel(s);
      kk->setObjectName(QStringLiteral("kodKutusu"));
      kk->setWordWrap(true);
      kk->setTextFormat(Qt::RichText);
      // Without an end time the sentence falls back to "10 dk geçerli"; with one it names the
      // moment, as in "...'e kadar geçerli".
      const QString sure =
          c.kodBitis ? tarihSaat(Json(*c.kodBitis)) + QStringLiteral("'e kadar") : QStringLiteral("10 dk");
      // The label is rich text, so the values placed between the tags are escaped; a "<" in them
      // would otherwise be read as markup.
      kk->setText(
          QStringLiteral("Eşleştirme kodu: <b style=\"font-size:18px;letter-spacing:3px;\">") +
          kod.toHtmlEscaped() + QStringLiteral("</b> · ") + sure.toHtmlEscaped() +
          QStringLiteral(" geçerli; cihazdaki \"Şirket cihazı olarak bağla\"ya girin").toHtmlEscaped());
      kk->setProperty("kod", kod);
      ogeler::rol(kk, ogeler::Rol::onayKutusu, QStringLiteral("QLabel{border-radius:8px;padding:6px;}"));
      sy->addWidget(kk);
    }
    auto *dw = new QWidget(s);
    auto *da = new ogeler::AkisDuzeni(dw, 6);
    // Captures the row's locals by reference, so it may be called only while this row is being
    // built. The click handlers outlive that and therefore capture by value.
    auto kucuk = [&](const QString &m, const QString &ad, std::function<void()> e,
                     std::optional<ogeler::Rol> rol = {}) {
      auto *d = dugme(m, Gorunum::kucuk, std::move(e), dw, rol);
      d->setObjectName(ad);
      // Fixed at drawing time. It stays right because islem redraws both after setting mesgul_ and
      // after clearing it.
      d->setEnabled(!mesgul_);
      da->addWidget(d);
    };
    // Copied because c refers to an element of liste_, which the next answer replaces while a
    // handler may still need the id.
    const Json cid = c.id;
    // Each change runs on its own: the box may be gone by then.
    const auto calistir = [this](QCoro::Task<std::optional<QList<SirketCihazi>>> is) {
      // The inner lambda captures nothing and gets the pointer and the task as parameters.
      // Parameters are moved into the coroutine's frame, while captures would stay in the
      // temporary lambda object and be gone after the first suspension.
      bilesenler::arkada(
          [](QPointer<SirketCihazlariKutusu> b,
             QCoro::Task<std::optional<QList<SirketCihazi>>> is) -> QCoro::Task<> {
            if (b) co_await b->islem(std::move(is));
          }(this, std::move(is)),
          this);
    };
    kucuk(!c.cihazAdi ? QStringLiteral("Kod üret") : QStringLiteral("Yeni kod (cihaz değiştir)"),
          QStringLiteral("kod"),
          [this, cid, calistir] { calistir(isletme_ayar_arka::sirketCihaziKodu(kod_, cid)); });
    // Sends the opposite of the state that was drawn: a row drawn as active shows "Kapat" and
    // sends false. The label and the value come from the same copy, so they cannot disagree.
    kucuk(aktif ? QStringLiteral("Kapat") : QStringLiteral("Aç"), QStringLiteral("aktif"),
          [this, cid, aktif, calistir] { calistir(isletme_ayar_arka::sirketCihaziAcik(kod_, cid, !aktif)); });
    kucuk(anonim ? QStringLiteral("Anonim girişi kapat") : QStringLiteral("Anonim girişe izin ver"),
          QStringLiteral("anonimDugme"), [this, cid, anonim, calistir] {
            calistir(isletme_ayar_arka::sirketCihaziAnonim(kod_, cid, !anonim));
          });
    // Renaming and deleting start their own coroutines instead of calistir, because they wait for
    // the person before a request exists.
    kucuk(QStringLiteral("Adını değiştir"), QStringLiteral("adDegistir"),
          [this, c] { bilesenler::arkada(adDegistir(c), this); });
    kucuk(
        QStringLiteral("Sil"), QStringLiteral("sil"), [this, c] { bilesenler::arkada(sil(c), this); },
        ogeler::Rol::acikHataDugmesi);
    sy->addWidget(dw);
    return s;
  });
  y->addWidget(kart);
}
