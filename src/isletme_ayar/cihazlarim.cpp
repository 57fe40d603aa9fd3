/*
 * Shows the devices signed in to an account and lets the main device manage them: accept, name,
 * restrict, remove, or give them screen kinds and a register number. The last device list is kept
 * in liste_, the unsaved edits of the tapped device in separate copies, and ciz rebuilds the upper
 * part from both. A tap on a card fills the copies through sec, the pills change them, and the
 * save methods send them through _islem, which locks the action buttons, awaits the call and takes
 * over the returned list. The lower boxes are built apart, so redraws leave them alone.
 */
#include "isletme_ayar/cihazlarim.h"

#include <QComboBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "isletme_ayar/dijital_ekranlar.h"
#include "isletme_ayar/el_terminalleri.h"
#include "isletme_ayar/guvenlik_cihazlari.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/sirket_cihazlari.h"
#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "ortak/ses/ses_yazici_ayari.h"
#include "tema/tema.h"
#include "veri/isletme_profili.h"
#include "veri/isletme_sayisi.h"
#include "zemvar/cihaz.h"
#include "zemvar/deger.h"

using namespace isletme_ayar_cihazlar;

namespace cihazlarim {

// Path and label of each panel section a device can be limited to, in the order the pills are
// drawn. The paths are what bolumKopya_ holds and kaydet sends. The number of entries also decides
// when a choice counts as "all", so adding one changes what a full selection is.
const QList<QPair<QString, QString>> &bolumler() {
  static const QList<QPair<QString, QString>> t{
      {QStringLiteral("/panel/siparisler"), QStringLiteral("Siparişler")},
      {QStringLiteral("/panel/mutfak"), QStringLiteral("Mutfak")},
      {QStringLiteral("/panel/rezerve"), QStringLiteral("Rezerve")},
      {QStringLiteral("/panel/masalar"), QStringLiteral("Masalar")},
      {QStringLiteral("/panel/urunler"), QStringLiteral("Ürünler")},
      {QStringLiteral("/panel/site"), QStringLiteral("Siteniz")},
      {QStringLiteral("/panel/whatsapp"), QStringLiteral("WhatsApp")},
      {QStringLiteral("/panel/paketler"), QStringLiteral("Havuz")},
      {QStringLiteral("/panel/dagitim"), QStringLiteral("Dağıtım")},
      {QStringLiteral("/panel/kuryeler"), QStringLiteral("Kuryeler")},
      {QStringLiteral("/panel/ortak-havuz"), QStringLiteral("Firmalar")},
      {QStringLiteral("/panel/havuzlar"), QStringLiteral("Havuzlar")},
      {QStringLiteral("/panel/mesai-plani"), QStringLiteral("Mesai planı")},
      {QStringLiteral("/panel/calisanlar"), QStringLiteral("Çalışanlar")},
      {QStringLiteral("/panel/performans"), QStringLiteral("Performans")},
      {QStringLiteral("/panel/ilan"), QStringLiteral("İlan ver")},
      {QStringLiteral("/panel/stok"), QStringLiteral("Stok")},
      {QStringLiteral("/panel/muhasebe"), QStringLiteral("Muhasebe")},
      {QStringLiteral("/panel/araclar"), QStringLiteral("Araçlar")},
      {QStringLiteral("/panel/makineler"), QStringLiteral("Makineler")},
      {QStringLiteral("/panel/kiralama"), QStringLiteral("Kiralama")},
      {QStringLiteral("/panel/gecmis"), QStringLiteral("Geçmiş")},
      {QStringLiteral("/panel/asistan"), QStringLiteral("Asistan")},
      {QStringLiteral("/panel/ayarlar"), QStringLiteral("Ayarlar")},
      {QStringLiteral("/panel/hareketler"), QStringLiteral("Hareketler")},
  };
  return t;
}

// Tells whether a feature is on when only deviations are stored. A feature with `kapali` is off
// unless the object holds an explicit true; any other is on unless it holds an explicit false. A
// missing, null or non-boolean value therefore gives the default.
bool acik(const cihaz_yetkisi::Ozellik &o, const Json &ozellikler) {
  const Json &d = json::uye(ozellikler, o.k.toStdString().c_str());
  if (o.kapali) return d.is_boolean() && d.get<bool>();
  return !(d.is_boolean() && !d.get<bool>());
}

// Writes a feature so that acik reads it back, storing it only when it differs from the default
// `!kapali`. For a feature with kapali = false, switching off stores false and switching on again
// erases the key; with kapali = true, on stores true and off erases. Anything that is not an
// object is replaced by an empty one first.
Json ozellikDegistir(Json ozellikler, const cihaz_yetkisi::Ozellik &o, bool deger) {
  if (!ozellikler.is_object()) ozellikler = Json::object();
  const std::string k = o.k.toStdString();
  if (deger == !o.kapali)
    ozellikler.erase(k);
  else
    ozellikler[k] = deger;
  return ozellikler;
}

// Returns a pointer to the button group of a screen kind, or nullptr for a kind without one, so
// the result must be tested before use.
const cihaz_yetkisi::OzellikGrubu *grup(const QString &tur) {
  for (const auto &g : cihaz_yetkisi::katalog())
    if (g.tur == tur) return &g;
  return nullptr;
}

// Sets every feature of the group that carries a recommendation and leaves the others as they are.
// As it goes through ozellikDegistir, a recommendation equal to the default removes the stored key
// instead of writing it. An unknown kind returns the object unchanged.
Json onerileniUygula(Json ozellikler, const QString &tur) {
  const auto *g = grup(tur);
  if (!g) return ozellikler;
  for (const auto &o : g->ozellikler)
    if (o.onerilen) ozellikler = ozellikDegistir(std::move(ozellikler), o, *o.onerilen);
  return ozellikler;
}

// A state without a label here is shown as its raw text.
QString durumEtiketi(const Json &c) {
  const QString d = deger::metinHali(json::uye(c, "durum"));
  if (d == QLatin1String("ana")) return QStringLiteral("Ana cihaz");
  if (d == QLatin1String("onayli")) return QStringLiteral("Onaylı");
  if (d == QLatin1String("bekliyor")) return QStringLiteral("Onay bekliyor");
  return d;
}

// Starts with the state and adds only the parts that apply, each after a middle dot. An approved
// device at register 2 that is read-only and limited to three sections gives "Onaylı · Kasa 2 ·
// salt okunur · 3 bölüm". A device whose "bolumler" is not a list is not limited, so no count
// appears.
QString kartIkinciSatir(const Json &c) {
  QString s = durumEtiketi(c);
  if (json::dogruMu(json::uye(c, "ayarlanmadi"))) s += QStringLiteral(" · ayarlanmadı");
  const Json &kasa = json::uye(c, "kasaNo");
  if (!kasa.is_null()) s += QStringLiteral(" · Kasa ") + deger::metinHali(kasa);
  if (json::dogruMu(json::uye(c, "yalnizOnay"))) s += QStringLiteral(" · yalnız onay");
  const Json &kad = json::uye(c, "kullanimAd");
  if (!kad.is_null()) s += QStringLiteral(" · ") + deger::metinHali(kad);
  if (json::dogruMu(json::uye(c, "saltOkunur"))) s += QStringLiteral(" · salt okunur");
  const Json &b = json::uye(c, "bolumler");
  if (b.is_array()) s += QStringLiteral(" · ") + QString::number(b.size()) + QStringLiteral(" bölüm");
  return s;
}

QString adIpucu(const QString &profilTuru) {
  if (profilTuru == QLatin1String("restoran")) return QStringLiteral("ör. Muhasebe, Mutfak, Kurye tableti");
  if (isletme_profili::rafProfiliMi(profilTuru)) return QStringLiteral("ör. Muhasebe, Depo, Kasa 2");
  return QStringLiteral("ör. Muhasebe, Kasa, Kurye tableti");
}

// Adds or removes one code in a selection where nullopt means "all". With the codes a, b, c and
// nullopt, removing b gives [a, c]; adding b again gives [a, c, b], whose size equals that of
// `hepsi`, so it returns to nullopt. Removing the last code leaves an empty list, which means
// "none" and must not be mixed up with nullopt.
std::optional<QStringList> listeDegistir(const std::optional<QStringList> &liste, const QStringList &hepsi,
                                         const QString &kod, bool secili) {
  QStringList l = liste.value_or(hepsi);
  if (secili)
    l.append(kod);
  else
    l.removeAll(kod);
  if (l.size() == hepsi.size()) return std::nullopt;
  return l;
}

}  // namespace cihazlarim

namespace {

// Anything but an array becomes nullopt, the "no restriction" of the edit copies, while an empty
// array stays an empty list. listeJson is the way back and keeps the same difference.
std::optional<QStringList> metinListesi(const Json &j) {
  if (!j.is_array()) return std::nullopt;
  QStringList l;
  for (const Json &e : j) l << deger::metinHali(e);
  return l;
}

// Writes nullopt as JSON null, so that "all" reaches the backend as null and "none" as an empty
// array.
Json listeJson(const std::optional<QStringList> &l) {
  if (!l) return nullptr;
  Json a = Json::array();
  for (const QString &s : *l) a.push_back(json::ss(s));
  return a;
}

// A device card: a tile that runs its tap.
using CihazKarti = bilesenler::Tiklanir<QFrame>;

// A white box with a thin border (rights sections, register number).
QFrame *ceciKutu(QWidget *ust, QVBoxLayout **y, const QString &ad = {}) {
  auto *f = new QFrame(ust);
  f->setObjectName(ad.isEmpty() ? QStringLiteral("cihazKutusu") : ad);
  // The rule is bound to the object name, so the rounded corners apply to this frame and not to
  // the widgets inside it. A name passed in must therefore be usable as a style selector.
  ogeler::rol(f, ogeler::Rol::kart, QStringLiteral("#%1{border-radius:8px;}").arg(f->objectName()));
  *y = new QVBoxLayout(f);
  (*y)->setContentsMargins(12, 12, 12, 12);
  (*y)->setSpacing(8);
  return f;
}

}  // namespace

// Creates everything ciz relies on (the body, the two kept fields) before the first drawing, then
// starts the reads. As liste_ is still empty, that first drawing shows the read state instead of
// device cards.
CihazlarimKutusu::CihazlarimKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("CihazlarimKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kart = new Kart({QString(), nullptr, QMargins(), 20, 12}, this);
  dis->addWidget(kart);
  QVBoxLayout *k = kart->duzen();
  govde_ = new QWidget(kart);
  k->addWidget(govde_);
  auto *altw = new QWidget(kart);
  alt_ = new QVBoxLayout(altw);
  alt_->setContentsMargins(0, 0, 0, 0);
  alt_->setSpacing(12);
  k->addWidget(altw);

  // The two input fields are children of the box, not of the body that is cleared, and stay hidden
  // until a drawing places them. This is how typed text outlives a redraw.
  ad_ = new QLineEdit(this);
  ad_->setObjectName(QStringLiteral("cihazAdi"));
  ad_->setMaxLength(80);
  ad_->hide();
  sifre_ = new QLineEdit(this);
  sifre_->setObjectName(QStringLiteral("sifre"));
  sifre_->setEchoMode(QLineEdit::Password);
  sifre_->setFixedWidth(200);
  sifre_->hide();
  connect(sifre_, &QLineEdit::textChanged, this, [this] {
    // The button exists only while the password row is drawn; ciz sets the pointer to null before
    // it clears the old row, so the test here keeps typing from reaching a deleted button.
    if (anaDugme_) anaDugme_->setEnabled(!sifre_->text().isEmpty() && mesgul_.isEmpty());
  });
  connect(sifre_, &QLineEdit::returnPressed, this, [this] {
    // Enter has to repeat the conditions of the button, because the key reaches this handler even
    // when the button is disabled.
    if (!sifre_->text().isEmpty() && mesgul_.isEmpty()) bilesenler::arkada(anaOl(), this);
  });
  _altKutulariKur();
  ciz();
  bilesenler::arkada(_yukle(), this);
}

// Reads the device list and redraws. A failure leaves liste_ as it was: if nothing was ever read,
// ciz shows the error in the read state, which calls this method again for a retry.
QCoro::Task<> CihazlarimKutusu::_listeyiOku() {
  QPointer<CihazlarimKutusu> ben(this);
  Json c;
  try {
    c = co_await Cihaz::listeCevabi();
  } catch (...) {
    // The text is made inside the handler, where the exception is still the current one; the test
    // for the closed box comes after it.
    const QString m = cihazHataMetni(std::current_exception());
    if (!ben) co_return;
    ben->hata_ = m;
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  ben->liste_ = c;
  ben->ciz();
}

// Starts the reads without waiting for them, so this method ends at once. Each read redraws on its
// own when it answers, and one that fails does not hold back the others.
QCoro::Task<> CihazlarimKutusu::_yukle() {
  QPointer<CihazlarimKutusu> ben(this);
  // The three reads run side by side; each lands when it answers.
  bilesenler::arkada(_listeyiOku(), this);
  // The lambda captures nothing and gets the pointer as a parameter. A coroutine copies its
  // parameters into its own frame, whereas captures would live in the lambda object, which is gone
  // at the end of this statement while the read still runs.
  bilesenler::arkada(
      [](QPointer<CihazlarimKutusu> b) -> QCoro::Task<> {
        QList<isletme_ayar_arka::IsletmeKaydi> l;
        try {
          l = co_await isletme_ayar_arka::isletmeKayitlari();
        } catch (...) {
          // Without the profiles the box offers no profile pills.
          co_return;
        }
        if (!b) co_return;
        b->profiller_ = l;
        b->ciz();
      }(ben),
      this);
  bilesenler::arkada(
      [](QPointer<CihazlarimKutusu> b, QString kod) -> QCoro::Task<> {
        std::optional<IsletmeProfili> p;
        try {
          p = co_await isletme_profili::oku(kod);
        } catch (...) {
          // Without the kind the box takes the general name hint and "garson".
          co_return;
        }
        if (!b || !p) co_return;
        b->profilTuru_ = p->profil;
        // The kind of business decides which lower boxes are right, so they are checked again
        // here; a kind that changes nothing leaves them standing.
        b->_altKutulariKur();
        b->ciz();
      }(ben, kod_),
      this);
  co_return;
}

// The device records of the last answer, or an empty list before the first one. Entries that are
// not objects are dropped, so callers can read members without a test of their own.
QList<Json> CihazlarimKutusu::_cihazlar() const {
  QList<Json> l;
  if (!liste_) return l;
  for (const Json &c : json::liste(json::uye(*liste_, "cihazlar")))
    if (c.is_object()) l << c;
  return l;
}

// Looks the selected device up in the current list each time instead of keeping its record. After
// an action has replaced liste_, the details show the fresh values, and a device that is no longer
// listed gives nullopt.
std::optional<Json> CihazlarimKutusu::_seciliGirdi() const {
  if (!secili_) return std::nullopt;
  for (const Json &c : _cihazlar())
    if (deger::metinHali(json::uye(c, "cihaz")) == *secili_) return c;
  return std::nullopt;
}

// Whether the device running this program is the main one, as the list answer says; false until
// the list is read.
bool CihazlarimKutusu::_buAna() const { return liste_ && json::dogruMu(json::uye(*liste_, "buAna")); }

bool CihazlarimKutusu::_raf() const { return profilTuru_ && isletme_profili::rafProfiliMi(*profilTuru_); }

// Builds the boxes below the list: shared devices, company devices, security devices and the
// receipt printer. They depend only on whether the business is of a shelf kind, which chooses
// "depo" or "garson" for the terminals and the company devices.
void CihazlarimKutusu::_altKutulariKur() {
  const bool raf = _raf();
  // Rebuilds only when the answer changes, so that these boxes are not thrown away for nothing.
  // The constructor runs this with the kind unknown and builds for "garson"; if the profile then
  // names a restaurant, the value is still false and the method returns, while a shelf kind
  // empties the column and builds it again for "depo".
  if (kuruluRaf_ && *kuruluRaf_ == raf) return;
  kuruluRaf_ = raf;
  const QString tur = raf ? QStringLiteral("depo") : QStringLiteral("garson");
  bilesenler::duzeniBosalt(alt_);
  QWidget *ust = alt_->parentWidget();
  auto *ortak = new QFrame(ust);
  ortak->setObjectName(QStringLiteral("ortakCihazlar"));
  ogeler::rol(ortak, ogeler::Rol::zemin, QStringLiteral("#ortakCihazlar{border-radius:8px;}"));
  auto *oy = new QVBoxLayout(ortak);
  oy->setContentsMargins(12, 12, 12, 12);
  oy->addWidget(cihazYazi(QStringLiteral("Ortak cihazlar (el terminali, tablet; QR ile, giriş gerekmez):"),
                          ortak, QStringLiteral("font-size:14px;")));
  auto *satir = new QWidget(ortak);
  auto *ak = new ogeler::AkisDuzeni(satir, 8);
  ak->addWidget(new ElTerminalleriDugmesi(kod_, tur, satir));
  ak->addWidget(new ElTerminalleriDugmesi(kod_, QStringLiteral("pano"), satir));
  ak->addWidget(new DijitalEkranlarDugmesi(kod_, satir));
  oy->addWidget(satir);
  alt_->addWidget(ortak);
  ortak_ = ortak;
  sirket_ = new SirketCihazlariKutusu(kod_, tur, ust);
  sirket_->setObjectName(QStringLiteral("sirket") + tur);
  alt_->addWidget(sirket_);
  alt_->addWidget(new GuvenlikCihazlariKutusu(kod_, ust));
  auto *fis = new QFrame(ust);
  fis->setObjectName(QStringLiteral("fisYazicisiKutusu"));
  ogeler::rol(fis, ogeler::Rol::inceCerceve, QStringLiteral("#fisYazicisiKutusu{border-radius:8px;}"));
  auto *fy = new QVBoxLayout(fis);
  fy->setContentsMargins(12, 12, 12, 12);
  fy->addWidget(cihazYazi(QStringLiteral("Fiş yazıcısı (bu bilgisayar)"), fis,
                          QStringLiteral("font-size:14px;font-weight:600;")));
  auto *yazici = new FisYaziciAyari(fis);
  yazici->setFixedWidth(480);
  // In a row, so that its wrapped texts get their height at its own width,
  // not at the box's.
  auto *yaziciSatiri = new QHBoxLayout;
  yaziciSatiri->addWidget(yazici);
  yaziciSatiri->addStretch(1);
  fy->addLayout(yaziciSatiri);
  alt_->addWidget(fis);
}

// Selects the tapped device, or clears the selection when it was already the selected one.
// Selecting copies the device's record into the edit copies, so unsaved changes made to the device
// chosen before are lost.
void CihazlarimKutusu::sec(const QString &cihaz) {
  mesaj_.clear();
  hata_.clear();
  if (secili_ && *secili_ == cihaz) {
    secili_.reset();
  } else {
    secili_ = cihaz;
    bolumSeciciAcik_ = false;
    // Depends on secili_ being set just above. If the device is not in the list, an empty object
    // stands in and the copies take their defaults.
    const std::optional<Json> c = _seciliGirdi();
    const Json g = c.value_or(Json::object());
    ad_->setText(deger::metinHali(json::uye(g, "ad")));
    // nullopt in these two copies means the device may see everything; a list limits it to the
    // entries in it.
    profilKopya_ = metinListesi(json::uye(g, "profiller"));
    bolumKopya_ = metinListesi(json::uye(g, "bolumler"));
    saltKopya_ = json::dogruMu(json::uye(g, "saltOkunur"));
    // Copies the stored features without the null ones, so a key that is present in ozellik_
    // always has a value and a missing key means the default.
    ozellik_ = Json::object();
    const Json &oz = json::uye(g, "ozellikler");
    if (oz.is_object())
      for (auto it = oz.begin(); it != oz.end(); ++it)
        if (!it.value().is_null()) ozellik_[it.key()] = it.value();
    // The options belong to the device chosen before, so they are emptied until the new answer
    // arrives; only "Ekransız" is drawn meanwhile.
    secenekler_.clear();
  }
  ciz();
  // Only the answer to the last tap counts: the options shown are those of
  // the device tapped last.
  bilesenler::arkada(_secenekleriOku(cihaz, ++secenekNo_), this);
}

// Reads the screen kinds offered for a device. `no` is the number of the tap that asked, compared
// with secenekNo_ when the answer is there.
QCoro::Task<> CihazlarimKutusu::_secenekleriOku(QString cihaz, quint64 no) {
  QPointer<CihazlarimKutusu> ben(this);
  QList<isletme_ayar_arka::EkranSecenegi> c;
  try {
    c = co_await isletme_ayar_arka::ekranSecenekleri(cihaz);
  } catch (...) {
    // Without options only "Ekransız" is offered.
    co_return;
  }
  // If device A is tapped as number 1 and B as number 2, an answer for A that comes late carries 1
  // while secenekNo_ is 2, and it is dropped instead of being shown under B.
  if (!ben || no != ben->secenekNo_) co_return;
  ben->secenekler_ = c;
  ben->ciz();
}

// Runs one backend action for all the editing methods and returns whether it succeeded. `cagri` is
// taken by value, so it and its captures stay alive in this coroutine until the call has ended. It
// also returns false when the box closed meanwhile, so a caller has to test its own pointer before
// it touches a member.
QCoro::Task<bool> CihazlarimKutusu::_islem(QString hedef, std::function<QCoro::Task<Json>()> cagri) {
  QPointer<CihazlarimKutusu> ben(this);
  // A non-empty mesgul_ is the lock: the drawing that follows disables the action buttons. It must
  // be cleared on success and on failure alike, or they would stay disabled.
  mesgul_ = hedef;
  hata_.clear();
  // Messages are cleared at the start, which is why callers set their success text only after this
  // method has returned, and then draw once more.
  mesaj_.clear();
  ciz();
  Json c;
  bool tamam = true;
  QString hata;
  try {
    c = co_await cagri();
  } catch (...) {
    tamam = false;
    hata = cihazHataMetni(std::current_exception());
  }
  if (!ben) co_return false;
  // Only an object replaces the list. After a failure the old list stays on screen with the error
  // above it.
  if (tamam && c.is_object()) ben->liste_ = c;
  if (!tamam) ben->hata_ = hata;
  ben->mesgul_.clear();
  ben->ciz();
  co_return tamam;
}

// Runs one of the plain actions on a device ("ekle", "reddet", "ana_yap", "sil"). Making a device
// the main one and deleting it are confirmed first, because the first hands over the management
// and the second ends the session; the other two run at once.
QCoro::Task<> CihazlarimKutusu::yap(QString hedef, QString islem) {
  QPointer<CihazlarimKutusu> ben(this);
  std::optional<Json> girdi;
  for (const Json &c : _cihazlar())
    if (deger::metinHali(json::uye(c, "cihaz")) == hedef) girdi = c;
  const QString ad = girdi ? deger::metinHali(json::uye(*girdi, "ad")) : QString();
  const QString kim = ad.isEmpty() ? QStringLiteral("Bu cihaz") : ad;
  QString soru;
  if (islem == QLatin1String("ana_yap"))
    soru = kim + QStringLiteral(" ana cihaz olsun mu? Bundan sonra cihazları o yönetir.");
  if (islem == QLatin1String("sil")) soru = kim + QStringLiteral(" silinsin mi? Oturumu kapanır.");
  // An empty question means the action needs no confirmation. `sil` also picks the button text and
  // is passed to the question as its last argument.
  if (!soru.isEmpty()) {
    const bool sil = islem == QLatin1String("sil");
    const QString evet = sil ? QStringLiteral("Sil") : QStringLiteral("Evet");
    const bool tamam = co_await bilesenler::onayIste(this, soru, evet, sil);
    if (!tamam || !ben) co_return;
  }
  std::function<QCoro::Task<Json>()> cagri = [hedef, islem] { return Cihaz::islem(hedef, islem); };
  const bool tamam = co_await ben->_islem(hedef, cagri);
  if (!ben) co_return;
  // A deleted or refused device has no details left to show, so the selection is cleared. After
  // the other actions the device stays selected and is drawn from the new list.
  if (tamam && (islem == QLatin1String("sil") || islem == QLatin1String("reddet"))) {
    ben->secili_.reset();
    ben->ciz();
  }
}

// Saves the full list of screen kinds of the selected device; an empty list makes it a device
// without a screen kind.
QCoro::Task<> CihazlarimKutusu::ekranDegistir(QStringList kullanimlar) {
  if (!secili_) co_return;
  QPointer<CihazlarimKutusu> ben(this);
  const QString hedef = *secili_;
  std::function<QCoro::Task<Json>()> cagri = [hedef, kullanimlar] {
    return Cihaz::kullanimDegistir(hedef, kullanimlar);
  };
  const bool tamam = co_await _islem(hedef, cagri);
  if (!ben || !tamam) co_return;
  // Changing the kind also changes the device's sections, so the section copy is taken again from
  // the fresh record; otherwise the next "Kaydet" would send the old sections back. It is skipped
  // when another device was tapped during the call, whose copy must not be overwritten.
  if (ben->secili_ == hedef) {
    if (const std::optional<Json> c = ben->_seciliGirdi())
      ben->bolumKopya_ = metinListesi(json::uye(*c, "bolumler"));
  }
  ben->mesaj_ = QStringLiteral("Ekran türü değişti; bölümler o ekrana göre ayarlandı.");
  ben->ciz();
}

// Saves the register number of the selected device; nullopt removes it.
QCoro::Task<> CihazlarimKutusu::kasaNoKaydet(std::optional<int> no) {
  if (!secili_) co_return;
  QPointer<CihazlarimKutusu> ben(this);
  const QString hedef = *secili_;
  std::function<QCoro::Task<Json>()> cagri = [hedef, no]() -> QCoro::Task<Json> {
    // The inner lambda has no captures and receives its values as parameters, which the coroutine
    // keeps in its own frame across both awaits. The list is read after the change, so that _islem
    // gets an object to put in liste_.
    return [](QString h, std::optional<int> n) -> QCoro::Task<Json> {
      co_await Cihaz::kasaNoAyarla(h, n);
      co_return co_await Cihaz::listeCevabi();
    }(hedef, no);
  };
  const bool tamam = co_await _islem(hedef, cagri);
  if (!ben || !tamam) co_return;
  ben->mesaj_ = no ? QStringLiteral("Kasa ") + QString::number(*no) +
                         QStringLiteral(" kaydedildi; cihaz yenileyince kasa açılış ekranı gelir.")
                   : QStringLiteral("Kasa no kaldırıldı.");
  ben->ciz();
}

// Marks the selected device as set up without changing its rights, then reads the list again, so
// that the warning box goes away with the new record.
QCoro::Task<> CihazlarimKutusu::cihaziAc() {
  if (!secili_) co_return;
  QPointer<CihazlarimKutusu> ben(this);
  const QString hedef = *secili_;
  std::function<QCoro::Task<Json>()> cagri = [hedef]() -> QCoro::Task<Json> {
    return [](QString h) -> QCoro::Task<Json> {
      co_await Cihaz::ayarlandi(h);
      co_return co_await Cihaz::listeCevabi();
    }(hedef);
  };
  const bool tamam = co_await _islem(hedef, cagri);
  if (!ben || !tamam) co_return;
  ben->mesaj_ = QStringLiteral("Cihaz açıldı; cihaz yenileyince ekran gelir.");
  ben->ciz();
}

// Makes this device the main one with the account password. It does not use _islem: it has to
// close the password row after success and to show the text of a CihazHatasi as it is.
QCoro::Task<> CihazlarimKutusu::anaOl() {
  QPointer<CihazlarimKutusu> ben(this);
  mesgul_ = QStringLiteral("ana");
  hata_.clear();
  ciz();
  // Taken before the first await, so later typing does not change what is sent.
  const QString sifre = sifre_->text();
  Json c;
  QString hata;
  try {
    co_await Cihaz::anaOl(sifre);
    c = co_await Cihaz::listeCevabi();
  } catch (const CihazHatasi &h) {
    hata = h.mesaj;
  } catch (...) {
    hata = cihazHataMetni(std::current_exception());
  }
  if (!ben) co_return;
  // On success the password row closes and the field is emptied. On failure both stay, so the user
  // can correct the password and try again.
  if (hata.isEmpty()) {
    ben->liste_ = c;
    ben->sifreKipi_ = false;
    ben->sifre_->clear();
  } else {
    ben->hata_ = hata;
  }
  ben->mesgul_.clear();
  ben->ciz();
}

// Saves the name, the visible profiles, the visible sections and the read-only switch together.
// Screen kinds, register number, buttons and approve-only have their own calls and are not part of
// it.
QCoro::Task<> CihazlarimKutusu::kaydet() {
  if (!secili_) co_return;
  QPointer<CihazlarimKutusu> ben(this);
  const QString hedef = *secili_;
  // The edits are copied before the call starts, because the pills stay usable while it runs and
  // could change the members.
  const QString ad = ad_->text();
  const Json profiller = listeJson(profilKopya_);
  const Json bolumlerJ = listeJson(bolumKopya_);
  const bool salt = saltKopya_;
  std::function<QCoro::Task<Json>()> cagri = [hedef, ad, profiller, bolumlerJ, salt] {
    return Cihaz::yetkiKaydet(hedef, ad, profiller, bolumlerJ, salt);
  };
  const bool tamam = co_await _islem(hedef, cagri);
  if (!ben || !tamam) co_return;
  ben->mesaj_ = QStringLiteral(
      "Kaydedildi; cihaz bir sonraki açılışta (ya da sayfayı yenileyince) bu yetkiyle çalışır.");
  ben->ciz();
}

// Sends the whole of ozellik_. The button boxes, the station field and the shortcut pills all
// write into that one object, so either save button stores the edits of all of them.
QCoro::Task<> CihazlarimKutusu::ozellikKaydet() {
  if (!secili_) co_return;
  QPointer<CihazlarimKutusu> ben(this);
  const QString hedef = *secili_;
  const Json oz = ozellik_;
  std::function<QCoro::Task<Json>()> cagri = [hedef, oz] { return Cihaz::ozellikKaydet(hedef, oz); };
  const bool tamam = co_await _islem(hedef, cagri);
  if (!ben || !tamam) co_return;
  ben->mesaj_ = QStringLiteral("Düğmeler kaydedildi; cihaz sayfayı yenileyince uygulanır.");
  ben->ciz();
}

// Switches approve-only for the selected device at once, without waiting for "Kaydet".
QCoro::Task<> CihazlarimKutusu::yalnizOnay(bool acik) {
  if (!secili_) co_return;
  QPointer<CihazlarimKutusu> ben(this);
  const QString hedef = *secili_;
  std::function<QCoro::Task<Json>()> cagri = [hedef, acik]() -> QCoro::Task<Json> {
    return [](QString h, bool a) -> QCoro::Task<Json> {
      co_await Cihaz::yalnizOnayAyarla(h, a);
      co_return co_await Cihaz::listeCevabi();
    }(hedef, acik);
  };
  const bool tamam = co_await _islem(hedef, cagri);
  if (!ben || !tamam) co_return;
  // Switching approve-only on takes read-only out of the edit copy, so a later "Kaydet" does not
  // send it again. Switching it off leaves the copy alone.
  if (acik) ben->saltKopya_ = false;
  ben->mesaj_ = acik ? QStringLiteral("Yalnız onay açıldı.") : QStringLiteral("Yalnız onay kapandı.");
  ben->ciz();
}

// Changes the edit copy only; nothing is sent before ozellikKaydet. The redraw brings the colours
// of the pill in line with its new state.
void CihazlarimKutusu::ozellikDegistir(const cihaz_yetkisi::Ozellik &o, bool deger) {
  ozellik_ = cihazlarim::ozellikDegistir(ozellik_, o, deger);
  ciz();
}

void CihazlarimKutusu::onerileniUygula(const QString &tur) {
  ozellik_ = cihazlarim::onerileniUygula(ozellik_, tur);
  ciz();
}

// Needs the full list of profile codes, because listeDegistir turns a selection as long as that
// list back into "all".
void CihazlarimKutusu::profilDegistir(const QString &kod, bool secili) {
  QStringList hepsi;
  for (const auto &p : profiller_) hepsi << p.kod;
  profilKopya_ = cihazlarim::listeDegistir(profilKopya_, hepsi, kod, secili);
  ciz();
}

// Works like profilDegistir, with the fixed section table as the full list.
void CihazlarimKutusu::bolumDegistir(const QString &yol, bool secili) {
  QStringList hepsi;
  for (const auto &b : cihazlarim::bolumler()) hepsi << b.first;
  bolumKopya_ = cihazlarim::listeDegistir(bolumKopya_, hepsi, yol, secili);
  ciz();
}

// ------------------------------------------------------------------ drawing

void CihazlarimKutusu::ciz() {
  // The two fields live on across redraws (their text and focus).
  for (QWidget *w : {static_cast<QWidget *>(ad_), static_cast<QWidget *>(sifre_)}) {
    // The fields have to move out of the body before it is cleared. setParent hides a widget, so
    // the drawing that uses a field must call show on it again.
    w->hide();
    w->setParent(this);
  }
  // The button is deleted with the old body, and moving or clearing the password field later must
  // not reach it through this pointer.
  anaDugme_ = nullptr;
  ayar_ortak::temizle(govde_);
  auto *y = new QVBoxLayout(govde_);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(12);
  const QList<Json> cihazlar = _cihazlar();
  QString baslik = QStringLiteral("Cihazlarım ");
  auto *bas = cihazYazi(QString(), govde_, QStringLiteral("font-size:16px;font-weight:700;"),
                        QStringLiteral("baslik"));
  bas->setTextFormat(Qt::RichText);
  QString sayim;
  if (liste_) {
    int n = 0;
    // Devices still waiting for approval do not count towards the limit shown: three approved, one
    // waiting and a limit of five give "(3/5)".
    for (const Json &c : cihazlar)
      if (deger::metinHali(json::uye(c, "durum")) != QLatin1String("bekliyor")) ++n;
    sayim = QStringLiteral("(") + QString::number(n) + QLatin1Char('/') +
            deger::metinHali(json::uye(*liste_, "sinir")) + QLatin1Char(')');
  }
  bas->setText(baslik.toHtmlEscaped() +
               (sayim.isEmpty() ? QString()
                                : ogeler::parca(sayim.toHtmlEscaped(), ogeler::Vurgu::ikincil,
                                                QStringLiteral("font-weight:400;font-size:14px;"))));
  // The label text is HTML by now, so the plain count can be read only from this property.
  bas->setProperty("sayim", sayim);
  y->addWidget(bas);
  y->addWidget(cihazYazi(
      QStringLiteral(
          "Hesabınıza giren cihazlar. İlk giriş yapılan cihaz ana cihazdır; yeni cihazı ekler ya da "
          "reddeder, öbür cihazların göreceği işletme profillerini, bölümleri ve salt okunur olup "
          "olmayacağını seçer. Tanımadığınız bir cihaz görürseniz reddedin ve şifrenizi değiştirin. "
          "Ortak cihazlar, şirket cihazları ve güvenlik cihazları da aşağıda."),
      govde_, ogeler::Rol::orta, QStringLiteral("font-size:14px;")));
  // Before the list is read, a failure is the read's: the read state below shows it.
  if (liste_ && !hata_.isEmpty())
    y->addWidget(cihazYazi(hata_, govde_, ogeler::Rol::hataKoyu, QStringLiteral("font-size:14px;"),
                           QStringLiteral("hata")));
  // The read state takes hata_ itself, which is why the error line above is left out while there
  // is no list.
  if (!liste_) {
    auto *okuma = OkumaDurumu::cizilen(
        QStringLiteral("cihazOkuma"), hata_, [this] { return _listeyiOku(); }, this, govde_);
    y->addWidget(okuma);
  } else {
    auto *kartlar = new QWidget(govde_);
    kartlar->setObjectName(QStringLiteral("cihazKartlari"));
    auto *ak = new ogeler::AkisDuzeni(kartlar, 8);
    for (const Json &c : cihazlar) ak->addWidget(_cihazDugmesi(c, kartlar));
    y->addWidget(kartlar);
  }
  // The record is looked up anew, so the details disappear by themselves when the selected device
  // has left the list.
  if (const std::optional<Json> s = _seciliGirdi()) y->addWidget(_ayrinti(*s, govde_));
  if (liste_ && !_buAna())
    y->addWidget(cihazYazi(QStringLiteral("Cihazları yalnızca ana cihaz yönetebilir."), govde_,
                           ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"),
                           QStringLiteral("yalnizAna")));
  // Only an approved device may take over as the main one. The main device has the state "ana" and
  // a waiting one "bekliyor", so neither gets this offer.
  bool buOnayli = false;
  for (const Json &c : cihazlar)
    if (json::dogruMu(json::uye(c, "bu")) &&
        deger::metinHali(json::uye(c, "durum")) == QLatin1String("onayli"))
      buOnayli = true;
  if (buOnayli) {
    if (!sifreKipi_) {
      auto *d = dugme(
          QStringLiteral("Bu cihazı ana cihaz yap"), Gorunum::cerceve,
          [this] {
            sifreKipi_ = true;
            ciz();
            // The focus is set after the redraw, because only then does the field sit in a visible
            // row.
            sifre_->setFocus();
          },
          govde_, ogeler::Rol::markaCerceveliDugme);
      d->setObjectName(QStringLiteral("buCihaziAnaYap"));
      y->addWidget(d, 0, Qt::AlignLeft);
    } else {
      auto *satir = new QWidget(govde_);
      satir->setObjectName(QStringLiteral("anaOlSatiri"));
      auto *ak = new ogeler::AkisDuzeni(satir, 8);
      ak->addWidget(cihazYazi(QStringLiteral("Güvenlik için şifrenizi girin:"), satir,
                              QStringLiteral("font-size:14px;")));
      // Borrowed from the box for this drawing; the next ciz takes it back before it clears the
      // row.
      sifre_->setParent(satir);
      sifre_->show();
      ak->addWidget(sifre_);
      anaDugme_ = dugme(
          QStringLiteral("Ana cihaz yap"), Gorunum::dolu, [this] { bilesenler::arkada(anaOl(), this); },
          satir);
      anaDugme_->setObjectName(QStringLiteral("anaOl"));
      // The field keeps its text across redraws without sending textChanged, so the state of the
      // new button has to be worked out here as well.
      anaDugme_->setEnabled(!sifre_->text().isEmpty() && mesgul_.isEmpty());
      ak->addWidget(anaDugme_);
      auto *vaz = dugme(
          QStringLiteral("Vazgeç"), Gorunum::cerceve,
          [this] {
            sifreKipi_ = false;
            sifre_->clear();
            ciz();
          },
          satir);
      vaz->setObjectName(QStringLiteral("anaVazgec"));
      ak->addWidget(vaz);
      y->addWidget(satir);
      // Moving the field to another parent took the focus away, so each drawing of the row gives
      // it back.
      sifre_->setFocus();
    }
  }
}

// Builds the tile of one device. The tap handler holds the device's id and not its record, so sec
// works on the list as it stands at the time of the tap.
QWidget *CihazlarimKutusu::_cihazDugmesi(const Json &c, QWidget *ust) {
  const QString id = deger::metinHali(json::uye(c, "cihaz"));
  auto *k = new CihazKarti([this, id] { sec(id); }, ust);
  k->setObjectName(QStringLiteral("cihaz:") + id);
  const bool secili = secili_ && *secili_ == id;
  const bool bekliyor = deger::metinHali(json::uye(c, "durum")) == QLatin1String("bekliyor");
  const QString ad = deger::metinHali(json::uye(c, "ad"));
  QString ilk = ad.isEmpty() ? QStringLiteral("Cihaz") : ad;
  if (json::dogruMu(json::uye(c, "bu"))) ilk += QStringLiteral(" (bu cihaz)");
  // Selection wins over the waiting state: a selected device that still waits gets the brand
  // colour, not the warning one.
  ogeler::rol(k, secili ? ogeler::Rol::markaKart : (bekliyor ? ogeler::Rol::uyariKutusu : ogeler::Rol::kart),
              QStringLiteral("QFrame{border-radius:12px;}"));
  auto *v = new QVBoxLayout(k);
  v->setContentsMargins(12, 8, 12, 8);
  v->setSpacing(2);
  auto *l1 = new QLabel(ilk, k);
  l1->setObjectName(QStringLiteral("ilkSatir"));
  // Device names are free text, so they are shown as plain text; otherwise a name that looks like
  // markup would be rendered as such.
  l1->setTextFormat(Qt::PlainText);
  ogeler::rol(l1, secili ? ogeler::Rol::markaUstu : ogeler::Rol::metin,
              QStringLiteral("QLabel{border:none;font-size:14px;font-weight:500;}"));
  v->addWidget(l1);
  auto *l2 = new QLabel(cihazlarim::kartIkinciSatir(c), k);
  l2->setObjectName(QStringLiteral("ikinciSatir"));
  l2->setTextFormat(Qt::PlainText);
  ogeler::rol(l2, secili ? ogeler::Rol::markaUstuSoluk : ogeler::Rol::ikincil,
              QStringLiteral("QLabel{border:none;font-size:12px;}"));
  v->addWidget(l2);
  return k;
}

// Draws the details of the selected device. The editor and the action buttons appear only when
// this device is the main one and the selected device is not; in the other cases the box ends with
// a note.
QWidget *CihazlarimKutusu::_ayrinti(const Json &c, QWidget *ust) {
  auto *f = new QFrame(ust);
  f->setObjectName(QStringLiteral("ayrinti"));
  ogeler::rol(f, ogeler::Rol::zeminCerceve, QStringLiteral("#ayrinti{border-radius:12px;}"));
  auto *y = new QVBoxLayout(f);
  y->setContentsMargins(12, 12, 12, 12);
  y->setSpacing(12);
  const QString tur = deger::metinHali(json::uye(c, "tur"));
  y->addWidget(cihazYazi(cihazlarim::durumEtiketi(c) + QStringLiteral(" · ") +
                             (json::uye(c, "tur").is_null() ? QStringLiteral("cihaz") : tur) +
                             QStringLiteral(" · son görülme ") + tarihSaat(json::uye(c, "sonGorulme")),
                         f, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"),
                         QStringLiteral("durumSatiri")));
  const QString durum = deger::metinHali(json::uye(c, "durum"));
  const bool ana = durum == QLatin1String("ana");
  // Tested before _buAna, so the main device shows its own note no matter which device is looking.
  if (ana) {
    y->addWidget(cihazYazi(QStringLiteral("Ana cihaz bütün profilleri ve bölümleri görür; kısıtlanamaz."), f,
                           ogeler::Rol::orta, QStringLiteral("font-size:14px;"), QStringLiteral("not")));
    return f;
  }
  if (!_buAna()) {
    y->addWidget(cihazYazi(QStringLiteral("Bu cihazın yetkisini yalnız ana cihaz değiştirebilir."), f,
                           ogeler::Rol::orta, QStringLiteral("font-size:14px;"), QStringLiteral("not")));
    return f;
  }
  _duzenleyici(c, f, y);
  auto *satir = new QFrame(f);
  satir->setObjectName(QStringLiteral("islemSatiri"));
  ogeler::rol(satir, ogeler::Rol::ustCizgi);
  auto *h = new QHBoxLayout(satir);
  h->setContentsMargins(0, 8, 0, 0);
  h->setSpacing(8);
  const QString id = deger::metinHali(json::uye(c, "cihaz"));
  const bool bos = mesgul_.isEmpty();
  // `ekle` is used only within this method and may capture by reference. The tap handler lives as
  // long as the button, so it copies the id and the action name.
  auto ekle = [&](const QString &m, Gorunum g, const QString &islem, std::optional<ogeler::Rol> rol = {}) {
    auto *d = dugme(
        m, g, [this, id, islem] { bilesenler::arkada(yap(id, islem), this); }, satir, rol);
    d->setObjectName(QStringLiteral("islem:") + islem);
    d->setEnabled(bos);
    h->addWidget(d);
  };
  // A waiting device can only be accepted or refused; one already accepted can become the main
  // device or be deleted.
  if (durum == QLatin1String("bekliyor")) {
    ekle(QStringLiteral("Ekle"), Gorunum::dolu, QStringLiteral("ekle"));
    ekle(QStringLiteral("Reddet"), Gorunum::cerceve, QStringLiteral("reddet"),
         ogeler::Rol::hataCerceveliDugme);
  } else {
    ekle(QStringLiteral("Ana cihaz yap"), Gorunum::cerceve, QStringLiteral("ana_yap"));
    ekle(QStringLiteral("Sil"), Gorunum::cerceve, QStringLiteral("sil"), ogeler::Rol::hataCerceveliDugme);
  }
  h->addStretch();
  y->addWidget(satir);
  return f;
}

// Lays out the editor of one device. Name, profiles, sections, read-only and buttons are drawn
// from the edit copies, while screen kinds, register number, set-up and approve-only come from the
// record `c`, since those are saved the moment they are changed.
void CihazlarimKutusu::_duzenleyici(const Json &c, QWidget *f, QVBoxLayout *y) {
  const bool bos = mesgul_.isEmpty();
  // Name.
  y->addWidget(cihazYazi(QStringLiteral("Cihaz adı"), f, QStringLiteral("font-size:14px;")));
  // The text is not set here: sec filled it when the device was chosen, and setting it again at
  // each redraw would wipe out what the user has typed since.
  ad_->setParent(f);
  ad_->setPlaceholderText(cihazlarim::adIpucu(profilTuru_.value_or(QString())));
  ad_->show();
  y->addWidget(ad_);
  // Screen kinds.
  const QStringList kullanimlar = metinListesi(json::uye(c, "kullanimlar")).value_or(QStringList());
  _ekranTurleri(kullanimlar, f, y);
  // The buttons of each kind of the device.
  for (const QString &k : kullanimlar)
    if (cihazlarim::grup(k)) y->addWidget(_dugmeKutusu(k, f));
  // Set-up.
  if (json::dogruMu(json::uye(c, "ayarlanmadi"))) y->addWidget(_kurulumKutusu(f));
  // Register number.
  if (deger::metinHali(json::uye(c, "durum")) != QLatin1String("bekliyor")) y->addWidget(_kasaNoKutusu(c, f));
  // Shortcuts.
  if (kullanimlar.contains(QStringLiteral("mutfak")) || kullanimlar.contains(QStringLiteral("kurye")))
    y->addWidget(_kisayolKutusu(f));
  _gorunurluk(f, y);
  // Switches.
  y->addWidget(_anahtarlar(c, f));
  auto *kd = dugme(
      QStringLiteral("Kaydet"), Gorunum::dolu, [this] { bilesenler::arkada(kaydet(), this); }, f);
  kd->setObjectName(QStringLiteral("kaydet"));
  kd->setEnabled(bos);
  y->addWidget(kd, 0, Qt::AlignLeft);
  if (!mesaj_.isEmpty())
    y->addWidget(cihazYazi(mesaj_, f, ogeler::Rol::basariKoyu, QStringLiteral("font-size:14px;"),
                           QStringLiteral("mesaj")));
}

// The screen kinds: the title with the limit per kind, a pill per kind the
// backend offers and "Ekransız".
void CihazlarimKutusu::_ekranTurleri(const QStringList &kullanimlar, QWidget *f, QVBoxLayout *y) {
  const bool bos = mesgul_.isEmpty();
  // With `Json()` on the other side, the conditional yields a temporary, and binding it to the
  // reference keeps it alive until the method ends.
  const Json &es = liste_ ? json::uye(*liste_, "ekranSiniri") : Json();
  auto *tb =
      cihazYazi(QString(), f, QStringLiteral("font-size:14px;font-weight:500;"), QStringLiteral("ekranTuru"));
  tb->setTextFormat(Qt::RichText);
  // The limit falls back to 2 when the list answer names none. The underscore is needed because
  // `not` is a reserved word in C++.
  const QString not_ = QStringLiteral("(her türde en çok ") +
                       (es.is_null() ? QStringLiteral("2") : deger::metinHali(es)) +
                       QStringLiteral(" cihaz)");
  tb->setText(QStringLiteral("Ekran türü ") + ogeler::parca(not_.toHtmlEscaped(), ogeler::Vurgu::ikincil,
                                                            QStringLiteral("font-weight:400;")));
  tb->setProperty("not", not_);
  y->addWidget(tb);
  auto *pw = new QWidget(f);
  pw->setObjectName(QStringLiteral("ekranHaplari"));
  auto *pa = new ogeler::AkisDuzeni(pw, 8);
  for (const auto &s : secenekler_) {
    const QString kod = s.kod;
    // Ends with taken and allowed places, so a kind with one of two places in use reads "1/2".
    const QString metin = s.simge + QLatin1Char(' ') + s.ad.value_or(QString()) + QLatin1Char(' ') + s.dolu +
                          QLatin1Char('/') + s.sinir;
    auto *h = new HapDugme(
        metin, kullanimlar.contains(kod),
        [this, kod, kullanimlar] {
          // A tap sends the complete new list, not just the difference. With ["mutfak"], tapping
          // "kurye" sends ["mutfak", "kurye"], and tapping "mutfak" sends an empty list, which is
          // the same as choosing "Ekransız".
          QStringList l = kullanimlar;
          if (l.contains(kod))
            l.removeAll(kod);
          else
            l.append(kod);
          bilesenler::arkada(ekranDegistir(l), this);
        },
        pw);
    h->setObjectName(QStringLiteral("ekran:") + kod);
    h->setEnabled(bos);
    pa->addWidget(h);
  }
  auto *ekransiz = new HapDugme(
      QStringLiteral("Ekransız (bölümleri ben seçerim)"), kullanimlar.isEmpty(),
      [this, kullanimlar] {
        // Without this test, a tap on "Ekransız" while it is already chosen would send the same
        // empty list again.
        if (!kullanimlar.isEmpty()) bilesenler::arkada(ekranDegistir({}), this);
      },
      pw, ogeler::Rol::koyuSeciliCip);
  ekransiz->setObjectName(QStringLiteral("ekransiz"));
  ekransiz->setEnabled(bos);
  pa->addWidget(ekransiz);
  y->addWidget(pw);
}

// The warning of a device not set up yet, with "Cihazı aç".
QWidget *CihazlarimKutusu::_kurulumKutusu(QWidget *f) {
  const bool bos = mesgul_.isEmpty();
  auto *a = new QFrame(f);
  a->setObjectName(QStringLiteral("ayarlanmadi"));
  ogeler::rol(a, ogeler::Rol::uyariKutusu);
  auto *ay = new QVBoxLayout(a);
  ay->setContentsMargins(12, 12, 12, 12);
  ay->addWidget(cihazYazi(
      QStringLiteral("Bu cihaz ayarlanmadı: siz profilini / düğmelerini seçene kadar boş ekran görür."), a,
      ogeler::Rol::uyariMetni, {}));
  auto *d = dugme(
      QStringLiteral("Cihazı aç"), Gorunum::dolu, [this] { bilesenler::arkada(cihaziAc(), this); }, a,
      ogeler::Rol::uyariDoluDugme);
  d->setObjectName(QStringLiteral("cihaziAc"));
  d->setEnabled(bos);
  ay->addWidget(d, 0, Qt::AlignLeft);
  return a;
}

// The register number box: "Kasa değil" or register 1 to 9, saved when chosen.
QWidget *CihazlarimKutusu::_kasaNoKutusu(const Json &c, QWidget *f) {
  const bool bos = mesgul_.isEmpty();
  QVBoxLayout *ky = nullptr;
  auto *kk = ceciKutu(f, &ky, QStringLiteral("kasaNoKutusu"));
  ky->addWidget(cihazYazi(QStringLiteral("Kasa no"), kk, QStringLiteral("font-size:14px;font-weight:500;")));
  auto *cb = new QComboBox(kk);
  cb->setObjectName(QStringLiteral("kasaNo"));
  cb->addItem(QStringLiteral("Kasa değil"));
  // "Kasa değil" takes index 0, so register n sits at index n and the index can be set straight
  // from the number.
  for (int i = 1; i <= 9; ++i) cb->addItem(QStringLiteral("Kasa ") + QString::number(i), i);
  const Json &kn = json::uye(c, "kasaNo");
  // A missing number or one outside 1 to 9 shows as "Kasa değil"; a stored 12, for instance,
  // leaves the index at 0.
  int secim = 0;
  if (kn.is_number()) {
    const int n = json::kisaTamSayi(kn);
    if (n >= 1 && n <= 9) secim = n;
  }
  cb->setCurrentIndex(secim);
  cb->setEnabled(bos);
  // `activated` comes only from a choice by the user, so setting the index above does not start a
  // save.
  connect(cb, &QComboBox::activated, this, [this, cb](int i) {
    // Index 0 carries no item data and is turned into nullopt, which removes the number.
    const std::optional<int> n = i == 0 ? std::nullopt : std::optional<int>(cb->itemData(i).toInt());
    bilesenler::arkada(kasaNoKaydet(n), this);
  });
  ky->addWidget(cb, 0, Qt::AlignLeft);
  ky->addWidget(
      cihazYazi(QStringLiteral("Kasa no'lu cihazda satış için kasiyer PIN'iyle vardiya açılır; satışlar o "
                               "kasaya ve kasiyere yazılır, kapanışta Z raporu çıkar."),
                kk, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  return kk;
}

// The shortcut buttons of the kitchen and courier screens, with their save.
QWidget *CihazlarimKutusu::_kisayolKutusu(QWidget *f) {
  const bool bos = mesgul_.isEmpty();
  QVBoxLayout *ky = nullptr;
  auto *kk = ceciKutu(f, &ky, QStringLiteral("kisayolKutusu"));
  ky->addWidget(
      cihazYazi(QStringLiteral("Kısayol düğmeleri"), kk, QStringLiteral("font-size:14px;font-weight:500;")));
  auto *hw = new QWidget(kk);
  auto *ha = new ogeler::AkisDuzeni(hw, 8);
  for (const auto &ks : sayfa_kisayollari::hepsi()) {
    const std::string anahtar = (QStringLiteral("ks_") + ks.sayfa).toStdString();
    // A shortcut is off unless its key is stored as true. Switching it off therefore erases the
    // key, where a stored false would only be a second way to say the same.
    const bool on = json::dogruMu(json::uye(ozellik_, anahtar.c_str()));
    auto *h = new HapKutusu(
        ks.simge + QLatin1Char(' ') + ks.ad, on,
        [this, anahtar](bool b) {
          if (b)
            ozellik_[anahtar] = true;
          else
            ozellik_.erase(anahtar);
          ciz();
        },
        hw);
    h->setObjectName(QStringLiteral("kisayol:") + ks.sayfa);
    ha->addWidget(h);
  }
  ky->addWidget(hw);
  auto *d = dugme(
      QStringLiteral("Kısayolları kaydet"), Gorunum::dolu,
      [this] { bilesenler::arkada(ozellikKaydet(), this); }, kk);
  d->setObjectName(QStringLiteral("kisayollariKaydet"));
  d->setEnabled(bos);
  ky->addWidget(d, 0, Qt::AlignLeft);
  return kk;
}

// The business profiles and the panel sections the device may see.
void CihazlarimKutusu::_gorunurluk(QWidget *f, QVBoxLayout *y) {
  // Visible profiles.
  y->addWidget(cihazYazi(QStringLiteral("Görebileceği işletme profilleri"), f,
                         QStringLiteral("font-size:14px;font-weight:500;")));
  auto *prw = new QWidget(f);
  prw->setObjectName(QStringLiteral("profilHaplari"));
  auto *pra = new ogeler::AkisDuzeni(prw, 8);
  for (const auto &p : profiller_) {
    const QString kod = p.kod;
    QString ad = p.ad;
    if (p.ana) ad += QStringLiteral(" (kayıtlı işletme)");
    // Without a list every pill is on. Switching one off then makes profilDegistir build a list of
    // all the others.
    const bool on = !profilKopya_ || profilKopya_->contains(kod);
    auto *h = new HapKutusu(
        ad, on, [this, kod](bool b) { profilDegistir(kod, b); }, prw);
    h->setObjectName(QStringLiteral("profil:") + kod);
    pra->addWidget(h);
  }
  y->addWidget(prw);
  // Visible sections.
  auto *bw = new QWidget(f);
  bw->setObjectName(QStringLiteral("bolumSecici"));
  auto *bv = new QVBoxLayout(bw);
  bv->setContentsMargins(0, 0, 0, 0);
  bv->addWidget(cihazYazi(
      QStringLiteral("Görebileceği bölümler ") +
          (bolumKopya_ ? QStringLiteral("(") + QString::number(bolumKopya_->size()) + QLatin1Char(')')
                       : QStringLiteral("(hepsi)")),
      bw, QStringLiteral("font-size:14px;font-weight:500;"), QStringLiteral("bolumBasligi")));
  auto *bhw = new QWidget(bw);
  auto *bha = new ogeler::AkisDuzeni(bhw, 8);
  for (const auto &b : cihazlarim::bolumler()) {
    const QString yol = b.first;
    const bool on = !bolumKopya_ || bolumKopya_->contains(yol);
    auto *h = new HapKutusu(
        b.second, on, [this, yol](bool s) { bolumDegistir(yol, s); }, bhw);
    h->setObjectName(QStringLiteral("bolum:") + yol);
    bha->addWidget(h);
  }
  bv->addWidget(bhw);
  // The pills stay visible but are dimmed and let the mouse pass until "Bölümleri seç" opens them,
  // so sections are not changed by a stray tap. Choosing a device closes them again. The effect
  // needs no removal, because the next drawing creates a new widget.
  if (!bolumSeciciAcik_) {
    auto *o = new QGraphicsOpacityEffect(bw);
    o->setOpacity(0.5);
    bw->setGraphicsEffect(o);
    bw->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  y->addWidget(bw);
}

// The switches: the section chooser, read-only and approve-only, with their note.
QWidget *CihazlarimKutusu::_anahtarlar(const Json &c, QWidget *f) {
  const bool bos = mesgul_.isEmpty();
  auto *sw = new QWidget(f);
  sw->setObjectName(QStringLiteral("anahtarlar"));
  auto *sa = new ogeler::AkisDuzeni(sw, 8);
  auto *bs = dugme(
      bolumSeciciAcik_ ? QStringLiteral("Bölüm seçimini kapat") : QStringLiteral("Bölümleri seç"),
      Gorunum::cerceve,
      [this] {
        bolumSeciciAcik_ = !bolumSeciciAcik_;
        ciz();
      },
      sw, ogeler::Rol::markaCerceveliDugme);
  bs->setObjectName(QStringLiteral("bolumleriSec"));
  sa->addWidget(bs);
  QPushButton *salt = saltKopya_ ? dugme(
                                       QStringLiteral("👁 Salt okunur: açık"), Gorunum::dolu,
                                       [this] {
                                         saltKopya_ = false;
                                         ciz();
                                       },
                                       sw, ogeler::Rol::koyuDoluDugme)
                                 : dugme(
                                       QStringLiteral("👁 Salt okunur"), Gorunum::cerceve,
                                       [this] {
                                         saltKopya_ = true;
                                         ciz();
                                       },
                                       sw);
  salt->setObjectName(QStringLiteral("saltOkunur"));
  sa->addWidget(salt);
  // Taken from the record and not from a copy, so the button changes only after the backend has
  // answered with the new list.
  const bool yo = json::dogruMu(json::uye(c, "yalnizOnay"));
  QPushButton *yd =
      yo ? dugme(
               QStringLiteral("✅ Yalnız onay: açık"), Gorunum::dolu,
               [this] { bilesenler::arkada(yalnizOnay(false), this); }, sw, ogeler::Rol::basariDoluDugme)
         : dugme(
               QStringLiteral("✅ Yalnız onay"), Gorunum::cerceve,
               [this] { bilesenler::arkada(yalnizOnay(true), this); }, sw);
  yd->setObjectName(QStringLiteral("yalnizOnay"));
  // Only this switch is locked during a call, because it alone starts one; the other two just
  // redraw.
  yd->setEnabled(bos);
  sa->addWidget(yd);
  sa->addWidget(cihazYazi(
      QStringLiteral(
          "Salt okunur: yalnız bakılır. Yalnız onay: bakar, yalnız sipariş / öneri onaylar, reddeder."),
      sw, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  return sw;
}

// Draws the box with the features of one screen kind. `tur` must have a group in the catalogue, as
// the group is used without a test; _duzenleyici checks that before it calls.
QWidget *CihazlarimKutusu::_dugmeKutusu(const QString &tur, QWidget *ust) {
  const auto *g = cihazlarim::grup(tur);
  QVBoxLayout *y = nullptr;
  auto *f = ceciKutu(ust, &y, QStringLiteral("dugmeler_") + tur);
  const bool bos = mesgul_.isEmpty();
  auto *bw = new QWidget(f);
  auto *ba = new ogeler::AkisDuzeni(bw, 8);
  // The kind's code serves as the title until the options have arrived, or when they give the kind
  // no name.
  QString ad = tur;
  for (const auto &s : secenekler_)
    if (s.kod == tur && s.ad) ad = *s.ad;
  ba->addWidget(
      cihazYazi(ad + QStringLiteral(" düğmeleri"), bw, QStringLiteral("font-size:14px;font-weight:500;")));
  // The button and the colour legend make sense only if at least one feature of the group carries
  // a recommendation.
  bool onerili = false;
  for (const auto &o : g->ozellikler)
    if (o.onerilen) onerili = true;
  if (onerili) {
    auto *d = dugme(
        QStringLiteral("Önerileni uygula"), Gorunum::kucuk, [this, tur] { onerileniUygula(tur); }, bw,
        ogeler::Rol::acikBasariDugmesi);
    d->setObjectName(QStringLiteral("onerileniUygula"));
    ba->addWidget(d);
    ba->addWidget(cihazYazi(QStringLiteral("yeşil: önerilir · kırmızı: kapalı önerilir"), bw,
                            ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  }
  if (tur == QLatin1String("kasa") || tur == QLatin1String("garson")) {
    auto *d = dugme(
        QStringLiteral("🖱 Ekranda düzenle"), Gorunum::kucuk,
        [this] {
          // The record is looked up at the time of the tap, and nothing starts when the selection
          // or the record is gone.
          const std::optional<Json> c = _seciliGirdi();
          if (!c || !secili_) return;
          cihaz_yetkisi::DugmeDuzenleme k;
          const QString ad = deger::metinHali(json::uye(*c, "ad"));
          k.ad = json::uye(*c, "ad").is_null() ? QStringLiteral("cihaz") : ad;
          k.hedef = *secili_;
          // Hands over the edit copy, so the on-screen editing begins with the changes that are
          // not saved yet.
          k.ozellikler = ozellik_;
          k.tur = QStringLiteral("cihaz");
          dugme_duzenle_kipi::dugmeDuzenlemeyiBaslat(this, k);
        },
        bw, ogeler::Rol::acikBilgiDugmesi);
    d->setObjectName(QStringLiteral("ekrandaDuzenle"));
    ba->addWidget(d);
  }
  y->addWidget(bw);
  auto *hw = new QWidget(f);
  hw->setObjectName(QStringLiteral("haplar"));
  auto *ha = new ogeler::AkisDuzeni(hw, 8);
  for (const auto &o : g->ozellikler) {
    // Goes through acik and not through the stored value, because a feature at its default has no
    // key in ozellik_.
    const bool on = cihazlarim::acik(o, ozellik_);
    auto *h = new HapKutusu(
        o.ad, on, [this, o](bool b) { ozellikDegistir(o, b); }, hw);
    h->setObjectName(QStringLiteral("ozellik:") + o.k);
    // `onerilen` has three cases: no value leaves the normal look, true uses the approval colours
    // and false the error colours. Within each pair the present state chooses between the pill
    // shown when on and the bordered one shown when off, so the advice stays visible in both.
    if (o.onerilen) {
      if (*o.onerilen)
        on ? h->gorunum(ogeler::Rol::onayHapi) : h->gorunum(ogeler::Rol::onayKenarliYuzey);
      else
        on ? h->gorunum(ogeler::Rol::hataHapi)
           : h->gorunum(ogeler::Rol::hataKenarliYuzey, ogeler::Rol::ikincil);
      h->setToolTip(*o.onerilen ? QStringLiteral("Bu profilde açık olması önerilir")
                                : QStringLiteral("Bu profilde kapalı olması önerilir"));
      h->setProperty("oneri", *o.onerilen ? QStringLiteral("acik") : QStringLiteral("kapali"));
    }
    ha->addWidget(h);
  }
  y->addWidget(hw);
  if (tur == QLatin1String("mutfak")) {
    auto *iw = new QWidget(f);
    auto *ih = new QHBoxLayout(iw);
    ih->setContentsMargins(0, 0, 0, 0);
    ih->addWidget(cihazYazi(QStringLiteral("İstasyon"), iw, QStringLiteral("font-size:14px;")));
    auto *ist = new QLineEdit(iw);
    ist->setObjectName(QStringLiteral("istasyon"));
    ist->setFixedWidth(192);
    ist->setMaxLength(30);
    ist->setPlaceholderText(QStringLiteral("boş: cihaz kendi seçer"));
    const Json &iv = json::uye(ozellik_, "istasyon");
    if (iv.is_string()) ist->setText(json::metin(iv));
    // `textEdited` comes only from typing, so filling the field above does not write back. The
    // handler does not redraw either, as that would replace the field under the user's cursor.
    connect(ist, &QLineEdit::textEdited, this, [this](const QString &m) {
      // A blank entry erases the key, and without a station the device chooses for itself, as the
      // hint in the empty field says.
      if (m.trimmed().isEmpty())
        ozellik_.erase("istasyon");
      else
        ozellik_["istasyon"] = json::ss(m);
    });
    ih->addWidget(ist);
    ih->addStretch();
    y->addWidget(iw);
  }
  auto *d = dugme(
      QStringLiteral("Düğmeleri kaydet"), Gorunum::dolu,
      [this] { bilesenler::arkada(ozellikKaydet(), this); }, f);
  d->setObjectName(QStringLiteral("dugmeleriKaydet"));
  d->setEnabled(bos);
  y->addWidget(d, 0, Qt::AlignLeft);
  return f;
}
