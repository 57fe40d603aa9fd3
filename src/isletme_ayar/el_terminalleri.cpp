/*
 * Draws the button and the window through which one kind of link-opened terminal is managed, and
 * keeps the window in step with the server. State sits in liste_, qr_ and hata_; ciz() rebuilds
 * the rows, the QR panel and the error line from these three, so a change to them shows only after
 * it runs. Reading, adding and removing are coroutines that await a backend call and hand its
 * answer to _sonuc(). The window deletes itself on close, so each of them holds a QPointer and
 * checks it after a wait before touching a member.
 */
#include "isletme_ayar/el_terminalleri.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

#include "isletme_ayar/cihaz_penceresi.h"
#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "platform/qr_kod.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using namespace isletme_ayar_cihazlar;
using isletme_ayar_arka::ElTerminali;

namespace {

// Used both for the label's fixed size and for the size asked of the QR image, so the two stay
// equal.
constexpr int kElTerminaliQr = 208;
// Shown when no list came back and no error text explains why.
const QString kTerminalOkunamadi = QStringLiteral("Sunucunun yanıtı okunamadı.");

}  // namespace

ElTerminalleriDugmesi::ElTerminalleriDugmesi(QString kod, QString tur, QWidget *ust)
    : QPushButton(ust), kod_(std::move(kod)), tur_(std::move(tur)) {
  // tur was moved from in the initialiser list, so the body has to read tur_.
  const auto m = ElTerminalleriPenceresi::metinler(tur_);
  setText(m.etiket);
  setToolTip(m.ipucuDugme);
  setObjectName(QStringLiteral("terminal:") + tur_);
  setCursor(Qt::PointingHandCursor);
  ogeler::rol(
      this, ogeler::Rol::markaCizgili,
      QStringLiteral("QPushButton{border-radius:8px;padding:4px 12px;font-size:14px;font-weight:500;}"));
  connect(this, &QPushButton::clicked, this, [this] {
    auto *p = new ElTerminalleriPenceresi(kod_, tur_, this);
    p->setAttribute(Qt::WA_DeleteOnClose);
    bilesenler::icerigeSigdir(p);
    // open() returns at once, so the dialog must live on the heap; WA_DeleteOnClose frees it when
    // it is closed.
    p->open();
  });
}

// Looks the window up among the button's own children instead of keeping a pointer, so nothing
// dangles once a closed window has deleted itself.
ElTerminalleriPenceresi *ElTerminalleriDugmesi::pencere() const {
  return findChild<ElTerminalleriPenceresi *>(QString(), Qt::FindDirectChildrenOnly);
}

// The strings are matched to the Metinler fields by position, so each branch must list all eight
// in the declared order.
ElTerminalleriPenceresi::Metinler ElTerminalleriPenceresi::metinler(const QString &tur) {
  if (tur == QLatin1String("pano"))
    return {QStringLiteral("📺 Sipariş panosu"),
            QStringLiteral("Müşteriye dönük sipariş numarası ekranı"),
            QStringLiteral("Sipariş panoları"),
            QStringLiteral("Televizyon ya da tablet bağlantıyı açınca müşteriye sipariş numaraları görünür: "
                           "Hazırlanıyor ve Hazır."),
            QStringLiteral("Ekran adı (ör. Kasa üstü)"),
            QStringLiteral("pano_terminali_ekle"),
            QStringLiteral("Henüz sipariş panosu yok."),
            QStringLiteral(" panosunun bağlantısı kaldırılsın mı?")};
  if (tur == QLatin1String("depo"))
    return {
        QStringLiteral("📦 Depo terminali"),
        QStringLiteral("Depo terminalleri (barkodla mal kabul, sayım, raf)"),
        QStringLiteral("Depo terminalleri"),
        QStringLiteral("El terminali ya da telefon QR'ı okutunca depo ekranı açılır: barkod okutup mal kabul "
                       "(adet / koli), sayım, fire ve rafa yerleştirme yapar; bilinmeyen ürünü adını yazıp "
                       "ekler."),
        QStringLiteral("Cihaz adı (ör. Depo 1)"),
        QStringLiteral("depo_terminali_ekle"),
        QStringLiteral("Henüz el terminali yok."),
        QStringLiteral(" el terminalinin bağlantısı kaldırılsın mı? O cihaz artık sipariş giremez.")};
  return {QStringLiteral("📱 El terminali ekle"),
          QStringLiteral("Garson terminalleri"),
          QStringLiteral("El terminalleri"),
          QStringLiteral("Garsonun telefonu ya da tableti QR'ı okutunca sipariş ekranı açılır: masayı seçer, "
                         "ürünleri ekler, sipariş masanın hesabına düşer."),
          QStringLiteral("Cihaz adı (ör. Ali'nin telefonu)"),
          QStringLiteral("el_terminali_ekle"),
          QStringLiteral("Henüz el terminali yok."),
          QStringLiteral(" el terminalinin bağlantısı kaldırılsın mı? O cihaz artık sipariş giremez.")};
}

// Builds the fixed widgets once; later changes go through ciz(). That method writes to the labels
// and to satirlar_, so it may run only after all of them exist.
ElTerminalleriPenceresi::ElTerminalleriPenceresi(QString kod, QString tur, QWidget *ust)
    : QDialog(ust), kod_(std::move(kod)), tur_(std::move(tur)) {
  const auto m = metinler(tur_);
  setObjectName(QStringLiteral("elTerminalleri"));
  setWindowTitle(m.baslik);
  QWidget *g = pencereGovdesi(this, 448, QSize(448, 720));
  auto *y = new QVBoxLayout(g);
  y->setContentsMargins(16, 16, 16, 16);
  y->setSpacing(12);
  y->addLayout(cihaz_penceresi::baslikSatiri(this, g, m.baslik));
  y->addWidget(cihazYazi(m.aciklama, g, ogeler::Rol::ikincil, {}));
  auto *ekleSatiri = new QHBoxLayout;
  ad_ = new QLineEdit(g);
  ad_->setObjectName(QStringLiteral("terminalAdi"));
  ad_->setPlaceholderText(m.adIpucu);
  ad_->setMaxLength(40);
  // The lambda reads ekle_, which is created further down. That works because it runs on a text
  // change, and none happens before ekle_ is set.
  connect(ad_, &QLineEdit::textChanged, this,
          [this] { ekle_->setEnabled(!ad_->text().trimmed().isEmpty()); });
  // Enter does not go through the button, so the button's disabled state does not stop a blank
  // name; ekle() checks for it again.
  connect(ad_, &QLineEdit::returnPressed, this, [this] { bilesenler::arkada(ekle(), this); });
  ekleSatiri->addWidget(ad_, 1);
  ekle_ = dugme(
      QStringLiteral("Ekle"), Gorunum::dolu, [this] { bilesenler::arkada(ekle(), this); }, g);
  ekle_->setObjectName(QStringLiteral("ekle"));
  ekle_->setEnabled(false);
  ekleSatiri->addWidget(ekle_);
  y->addLayout(ekleSatiri);
  hataEtiketi_ = cihaz_penceresi::hataSatiri(QString(), g);
  y->addWidget(hataEtiketi_);
  qrKutusu_ = new QFrame(g);
  qrKutusu_->setObjectName(QStringLiteral("qrPaneli"));
  ogeler::rol(qrKutusu_, ogeler::Rol::kart);
  auto *qy = new QVBoxLayout(qrKutusu_);
  qy->setContentsMargins(12, 12, 12, 12);
  qrAd_ = cihazYazi(QString(), qrKutusu_, QStringLiteral("font-weight:500;"), QStringLiteral("qrAd"));
  qy->addWidget(qrAd_);
  qrResim_ = new QLabel(qrKutusu_);
  qrResim_->setObjectName(QStringLiteral("qrKodu"));
  qrResim_->setFixedSize(kElTerminaliQr, kElTerminaliQr);
  qy->addWidget(qrResim_, 0, Qt::AlignHCenter);
  qrAdres_ = cihazYazi(QString(), qrKutusu_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"),
                       QStringLiteral("qrAdres"));
  qrAdres_->setAlignment(Qt::AlignHCenter);
  qrAdres_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  qy->addWidget(qrAdres_);
  auto *kopyala = dugme(
      QStringLiteral("Bağlantıyı kopyala"), Gorunum::kucuk,
      [this] {
        // Reads qr_ at click time, so the link copied belongs to the terminal shown at that
        // moment.
        if (qr_) QGuiApplication::clipboard()->setText(qr_->second);
      },
      qrKutusu_);
  kopyala->setObjectName(QStringLiteral("kopyala"));
  qy->addWidget(kopyala, 0, Qt::AlignHCenter);
  y->addWidget(qrKutusu_);
  y->addWidget(
      cihaz_penceresi::listeKarti(g, QStringLiteral("terminalListesi"), QMargins(8, 8, 8, 8), &satirlar_));
  y->addStretch();
  // Draws the unread state first, so the window has content while the read is still on its way.
  ciz();
  bilesenler::arkada(_oku(), this);
}

// On an exception l stays empty and hata carries the reason into _sonuc().
QCoro::Task<> ElTerminalleriPenceresi::_oku() {
  QPointer<ElTerminalleriPenceresi> ben(this);
  std::optional<QList<ElTerminali>> l;
  QString hata;
  try {
    l = co_await isletme_ayar_arka::elTerminalleri(kod_, tur_);
  } catch (...) {
    hata = islemHatasi(std::current_exception());
  }
  // Null when the window was closed and deleted during the wait; this and its members may not be
  // touched then.
  if (!ben) co_return;
  // A failed read is said as such, in the list's read state: an empty list
  // would hide that the links still work.
  ben->_sonuc(std::move(l), hata);
}

// The one place where an answer becomes state. A list leaves hata_ alone, so ekle() and sil()
// clear it before they call the server.
void ElTerminalleriPenceresi::_sonuc(std::optional<QList<ElTerminali>> l, QString hata) {
  // An answer that is no list tells nothing of the terminals: what is shown
  // stays, with the reason.
  if (l)
    liste_ = std::move(l);
  else
    hata_ = hata.isEmpty() ? kTerminalOkunamadi : hata;
  ciz();
}

// Adds a terminal under the typed name and opens its QR code. Two outcomes are tracked apart:
// eklendi means the call did not throw, okundu that it returned a list. After an exception the
// name stays in the field for another try.
QCoro::Task<> ElTerminalleriPenceresi::ekle() {
  const QString ad = ad_->text();
  // Trimming serves only this test: a name of three spaces stops here, while " Depo 1" is sent as
  // typed, leading space included.
  if (ad.trimmed().isEmpty()) co_return;
  QPointer<ElTerminalleriPenceresi> ben(this);
  hata_.clear();
  ciz();
  std::optional<QList<ElTerminali>> l;
  QString hata;
  bool eklendi = false;
  try {
    l = co_await isletme_ayar_arka::elTerminaliEkle(kod_, tur_, ad);
    eklendi = true;
  } catch (...) {
    hata = islemHatasi(std::current_exception());
  }
  if (!ben) co_return;
  const bool okundu = l.has_value();
  ben->_sonuc(std::move(l), hata);
  if (!eklendi) co_return;
  if (!okundu) {
    // Added, but the answer did not list it: the list is read again, and
    // the name stays in its field until the list shows it.
    bilesenler::arkada(ben->_oku(), ben);
    co_return;
  }
  // Clearing the field fires textChanged, which disables the add button again.
  ben->ad_->clear();
  // Takes the last entry as the one just added, so it relies on new terminals coming at the end of
  // the list. An empty list opens no code.
  if (!ben->liste_->isEmpty()) ben->qrGoster(ben->liste_->last());
}

// Asks first, then removes. The coroutine holds its own copy of t, because the list and the row it
// came from can be replaced while the question or the call is pending.
QCoro::Task<> ElTerminalleriPenceresi::sil(ElTerminali t) {
  QPointer<ElTerminalleriPenceresi> ben(this);
  // The kind's text starts with a space because it follows the name: "Depo 1" gives "Depo 1 el
  // terminalinin bağlantısı kaldırılsın mı?" and the rest.
  const QString soru = t.ad + metinler(tur_).kaldirSorusu;
  const QString evet = QStringLiteral("Kaldır");
  const bool tamam = co_await bilesenler::onayIste(this, soru, evet, true);
  if (!tamam || !ben) co_return;
  ben->hata_.clear();
  ben->ciz();
  std::optional<QList<ElTerminali>> l;
  QString hata;
  bool silindi = false;
  try {
    l = co_await isletme_ayar_arka::elTerminaliSil(ben->kod_, ben->tur_, t.id);
    silindi = true;
  } catch (...) {
    // The link may still work: the list and the QR stay, with the reason.
    hata = islemHatasi(std::current_exception());
  }
  if (!ben) co_return;
  const bool okundu = l.has_value();
  // Done before _sonuc(), whose redraw then hides the panel. qr_ holds a name and an address but
  // no id, so the match is by name.
  if (silindi && ben->qr_ && ben->qr_->first == t.ad) ben->qr_.reset();
  ben->_sonuc(std::move(l), hata);
  // Removed, but the answer held no list: the old rows, the removed one included, stay until this
  // read replaces them.
  if (silindi && !okundu) bilesenler::arkada(ben->_oku(), ben);
}

// Serves both a row's button and the end of ekle(). Name and address are copied into qr_, so the
// panel does not depend on the list staying the same.
void ElTerminalleriPenceresi::qrGoster(const ElTerminali &t) {
  qr_ = qMakePair(t.ad, isletme_ayar_arka::elTerminaliAdresi(tur_, t));
  ciz();
}

// Counts just the terminal rows, so other widgets in the layout do not shift the index. For satir
// 1 the first row compares 0 and is skipped, the second compares 1 and is searched. Gives nullptr
// when there is no such row or no button with that text.
QPushButton *ElTerminalleriPenceresi::satirDugmesi(int satir, const QString &ad) const {
  int n = 0;
  for (int i = 0; i < satirlar_->count(); ++i) {
    QWidget *w = satirlar_->itemAt(i)->widget();
    if (!w || !w->objectName().startsWith(QLatin1String("terminal:"))) continue;
    if (n++ != satir) continue;
    for (auto *b : w->findChildren<QPushButton *>())
      if (b->text() == ad) return b;
  }
  return nullptr;
}

// Gives one string per widget in the list, its label texts joined by "|", as in "Depo 1|henüz
// bağlanmadı".
QStringList ElTerminalleriPenceresi::satirMetinleri() const {
  QStringList l;
  for (int i = 0; i < satirlar_->count(); ++i)
    if (QWidget *w = satirlar_->itemAt(i)->widget()) {
      QStringList p;
      for (auto *e : w->findChildren<QLabel *>()) p << e->text();
      // findChildren() leaves out the widget itself, so an entry that is a bare label is added
      // here.
      if (auto *e = qobject_cast<QLabel *>(w)) p << e->text();
      l << p.join(QLatin1Char('|'));
    }
  return l;
}

// The list has three cases: not read yet, read but empty, and filled. The first two put a single
// widget in place of the rows and return early.
void ElTerminalleriPenceresi::ciz() {
  // Before the list is read, a failure is the read's: the list's read state shows it.
  const QString hata = liste_ ? hata_ : QString();
  hataEtiketi_->setText(hata);
  hataEtiketi_->setVisible(!hata.isEmpty());
  qrKutusu_->setVisible(qr_.has_value());
  if (qr_) {
    qrAd_->setText(qr_->first);
    qrAdres_->setText(qr_->second);
    qrResim_->setPixmap(QPixmap::fromImage(qr_kod::goruntu(qr_->second, kElTerminaliQr)));
  }
  // Rows are made anew on each draw, so no pointer to a row may be kept between draws.
  bilesenler::duzeniBosalt(satirlar_);
  if (!liste_) {
    // The read state gets hata_ and a callback to _oku(); the error line above stays empty in this
    // case so the reason is not shown twice.
    auto *okuma = OkumaDurumu::cizilen(
        QStringLiteral("terminalOkuma"), hata_, [this] { return _oku(); }, this, satirlar_->parentWidget());
    satirlar_->addWidget(okuma);
    return;
  }
  if (liste_->isEmpty()) {
    satirlar_->addWidget(cihaz_penceresi::durumSatiri(metinler(tur_).bos, nullptr, QStringLiteral("bos")));
    return;
  }
  cihaz_penceresi::satirlar(satirlar_, nullptr, *liste_, [this](const ElTerminali &t) -> QWidget * {
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("terminal:") + deger::metinHali(t.id));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(4, 4, 4, 4);
    auto *m = new QVBoxLayout;
    m->addWidget(cihazYazi(t.ad, w, QStringLiteral("font-weight:700;")));
    m->addWidget(cihazYazi(t.sonGorulme ? QStringLiteral("son kullanım ") + tarihSaat(Json(*t.sonGorulme))
                                        : QStringLiteral("henüz bağlanmadı"),
                           w, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
    h->addLayout(m, 1);
    // t is captured by value, since the reference points into liste_, which the next answer
    // replaces.
    h->addWidget(dugme(
        QStringLiteral("QR"), Gorunum::kucuk, [this, t] { qrGoster(t); }, w));
    h->addWidget(dugme(
        QStringLiteral("Kaldır"), Gorunum::kucuk, [this, t] { bilesenler::arkada(sil(t), this); }, w,
        ogeler::Rol::acikHataDugmesi));
    return w;
  });
}
