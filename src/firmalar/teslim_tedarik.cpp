/*
 * Shows the supplier cards with their orders and carries an order from draft to received goods,
 * next to the small helpers that shape phone numbers, links, amounts and state texts. One read
 * fills the held card list; ciz() rebuilds the layout from it, and the buttons it makes start
 * coroutines that call the server and then usually read again. SiparisEkrani supplies the calls
 * and the set of busy orders, which must be marked before a call and released after it. The input
 * fields are kept apart from the drawing, so typed text outlives a rebuild. A repeating timer also
 * starts the read.
 */
#include "firmalar/teslim_tedarik.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

#include "firmalar/firmalar_arka.h"
#include "firmalar/teslim_hakedis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/teslim/teslim_bolge.h"
#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "ortak/teslim/teslim_ortak.h"
#include "platform/ayarlar.h"
#include "veri/satin_alma.h"
#include "veri/tedarik_eposta.h"

using ogeler::Rol;
using namespace teslim_firma;
using teslim_hakedis_duzeni::tlYaz;

namespace teslim_tedarik {

// Keeps the digits and gives an empty string for null or for a text without digits, which callers
// take as "no number". "0532 111" becomes "90532111"; "+90 532 111" only loses its sign and
// blanks, and "532 111" gets no country code.
QString waNo(const Json &tel) {
  QString s = tel.is_null() ? QString() : teslim_ortak::yazi(tel);
  s.remove(QRegularExpression(QStringLiteral("[^0-9]")));
  if (s.startsWith(QLatin1Char('0'))) s = QStringLiteral("90") + s.mid(1);
  return s;
}

// The second argument lists the characters left as they are. Everything else outside the
// unreserved set is encoded from UTF-8, so a blank becomes %20, "&" becomes %26 and cannot end a
// link parameter, and "ş" becomes %C5%9F. The result is plain ASCII, so fromLatin1 loses nothing.
QString kodla(const QString &metin) { return QString::fromLatin1(QUrl::toPercentEncoding(metin, "!*'()")); }

// The number goes in unchanged, so pass it through waNo first; the text must not be encoded yet,
// since that happens here.
QString whatsappLinki(const QString &no, const QString &metin) {
  QString l = ayarlar::whatsappSohbetAdresi() + no;
  if (!metin.isEmpty()) l += QStringLiteral("?text=") + kodla(metin);
  return l;
}

// The texts are encoded here and must come in plain. Line breaks and "&" in the order list then
// stay inside the body.
QString kendiEpostaLinki(const QString &eposta, const QString &isletmeAdi, const QString &metin) {
  return QStringLiteral("mailto:") + eposta + QStringLiteral("?subject=") +
         kodla(isletmeAdi + QStringLiteral(" sipariş")) + QStringLiteral("&body=") + kodla(metin);
}

QString siteLinki(const QString &site) {
  return site.startsWith(QLatin1String("http")) ? site : QStringLiteral("https://") + site;
}

// A state outside these four is shown by its raw code rather than hidden.
QString durumEtiketi(const QString &durum) {
  if (durum == QLatin1String("taslak")) return QStringLiteral("Taslak");
  if (durum == QLatin1String("gonderildi")) return QStringLiteral("Gönderildi");
  if (durum == QLatin1String("teslim")) return QStringLiteral("Teslim alındı");
  if (durum == QLatin1String("iptal")) return QStringLiteral("İptal");
  return durum;
}

// The decimal comma becomes a dot before the number is read, so "2,5" is read as "2.5". Text that
// gives no number counts as 0, which is different from an empty field: gelenler() drops that
// before it gets here.
Json gelenMiktar(const QString &metin) {
  QString m = metin;
  m.replace(QLatin1Char(','), QLatin1Char('.'));
  const Json n = teslim_ortak::sayi(Json(json::ss(m)));
  return n.is_null() ? Json(0) : n;
}

// The way back from gelenMiktar, for display: a value written "2.5" is shown as "2,5", and null as
// an empty text. The cards use it for the average rating as well as for amounts.
QString miktarYazi(const Json &deger) {
  QString s = deger.is_null() ? QString() : teslim_ortak::yazi(deger);
  return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Returns plain text; both ways of sending it, WhatsApp and e-mail, encode it when they build the
// link.
QString davetMetni(const QString &isletmeAdi) {
  return QStringLiteral("Merhaba, ") + isletmeAdi +
         QStringLiteral(
             " olarak siparişlerimizi Velnora İşletme üzerinden vermek istiyoruz. Ücretsiz kayıt "
             "olursanız siparişlerimiz doğrudan ekranınıza düşer, yolunu da birlikte izleriz: ") +
         ayarlar::webAdresi() + QStringLiteral("/kayit");
}

}  // namespace teslim_tedarik

using namespace teslim_tedarik;

namespace {

// Returns a reference to the static pointer, so saatAyarla can assign through it. One value is
// shared by all screens, and null means the Qt clock.
CanliSaati *&tedarikKartSaati() {
  static CanliSaati *s = nullptr;
  return s;
}

// Turns a JSON id into the text key used by the busy set, the amount fields, the open receiving
// panel and the site editor. Compare ids through this function, or a key stored by one place will
// not match in another.
QString tedarikAnahtari(const Json &id) { return teslim_ortak::yazi(id); }

struct TedarikKanali {
  QString yazi;
  ogeler::Rol rozet;
};
// Words the channel the card reports; an unknown or empty one falls to the "no contact" badge. The
// badge does not steer sending: gonder() chooses from the server's reply and the card's e-mail,
// phone and site.
TedarikKanali tedarikKanali(const QString &k) {
  if (k == QLatin1String("sistem"))
    return {QStringLiteral("Velnora İşletme'de · sipariş doğrudan gider"), ogeler::Rol::basariKutusu};
  if (k == QLatin1String("eposta")) return {QStringLiteral("E-posta ile"), ogeler::Rol::bilgiHap};
  if (k == QLatin1String("whatsapp")) return {QStringLiteral("WhatsApp ile"), ogeler::Rol::basariKutusu};
  if (k == QLatin1String("site")) return {QStringLiteral("Kendi sitesinden"), ogeler::Rol::uyariHap};
  return {QStringLiteral("İletişim bilgisi yok"), ogeler::Rol::zeminOrtaHap};
}

struct TakipAsamasi {
  QString yazi;
  ogeler::Rol rozet;
};
// These are the supplier's stages, not the order's own state. "teslim" here means the supplier has
// delivered and the goods still wait to be received, while in durumEtiketi it means they were
// received. An empty stage gives no badge, an unknown one is shown by its code.
std::optional<TakipAsamasi> takipAsamasi(const QString &a) {
  if (a.isEmpty()) return std::nullopt;
  const ogeler::Rol g = ogeler::Rol::zeminOrtaHap;
  if (a == QLatin1String("onay")) return TakipAsamasi{QStringLiteral("Tedarikçinin onayını bekliyor"), g};
  if (a == QLatin1String("hazirlaniyor")) return TakipAsamasi{QStringLiteral("Tedarikçi hazırlıyor"), g};
  if (a == QLatin1String("kuryede"))
    return TakipAsamasi{QStringLiteral("Kuryede, yola çıkmak üzere"), ogeler::Rol::bilgiHap};
  if (a == QLatin1String("yolda")) return TakipAsamasi{QStringLiteral("Yolda"), ogeler::Rol::bilgiHap};
  if (a == QLatin1String("teslim"))
    return TakipAsamasi{QStringLiteral("Tedarikçi teslim etti — mal kabul yapın"), ogeler::Rol::uyariHap};
  if (a == QLatin1String("reddedildi")) return TakipAsamasi{QStringLiteral("Tedarikçi reddetti"), g};
  if (a == QLatin1String("iptal")) return TakipAsamasi{QStringLiteral("Tedarikçi iptal etti"), g};
  return TakipAsamasi{a, g};
}

}  // namespace

namespace teslim_tedarik {

SiparisEkrani::SiparisEkrani(QString isletmeKodu, QWidget *ust)
    : QWidget(ust), RpcDurumu(std::move(isletmeKodu)) {}

// Removes the notice of the previous action but keeps the last error. An empty success text is
// passed on as no text at all. This is no coroutine itself; it hands back the task of sonraOku.
QCoro::Task<bool> SiparisEkrani::calistir(teslim_firma::Yordam yordam, Json argumanlar, QString basari) {
  mesajlariAyarla(sonHata(), QString());
  std::optional<QString> b;
  if (!basari.isEmpty()) b = std::move(basari);
  return sonraOku(cagir(yordam, std::move(argumanlar), std::move(b)));
}

// Reads the screen again only after an answered call. True therefore means that the call
// succeeded, not that the read after it did, because yukle() reports nothing back. The screen can
// be destroyed during the wait, so the pointer is checked before yukle() touches it.
QCoro::Task<bool> SiparisEkrani::sonraOku(QCoro::Task<std::optional<teslim_firma::CagriSonucu>> cagri) {
  QPointer<SiparisEkrani> ben(this);
  const auto s = co_await std::move(cagri);
  if (!ben || !s) co_return false;
  co_await yukle();
  co_return true;
}

bool SiparisEkrani::mesgul(const Json &siparisId) const {
  return mesgul_.contains(tedarikAnahtari(siparisId));
}

void SiparisEkrani::mesgulAyarla(const Json &siparisId, bool m) {
  if (m)
    mesgul_.insert(tedarikAnahtari(siparisId));
  else
    mesgul_.remove(tedarikAnahtari(siparisId));
  // Buttons take the busy state when they are built, so a change shows only after a new drawing.
  ciz();
}

// Nothing suspends between the busy check and the mark, so a second tap on the same order returns
// false without a call. The mark is removed after success and failure alike, and other orders stay
// usable meanwhile.
QCoro::Task<bool> SiparisEkrani::siparisIcin(Json siparisId, teslim_firma::Yordam yordam, Json argumanlar,
                                             QString basari) {
  if (mesgul(siparisId)) co_return false;
  QPointer<SiparisEkrani> ben(this);
  mesgulAyarla(siparisId, true);
  const bool tamam = co_await calistir(yordam, std::move(argumanlar), std::move(basari));
  // Releasing the mark touches members and redraws, so it must not run once the screen is gone.
  if (!ben) co_return false;
  mesgulAyarla(siparisId, false);
  co_return tamam;
}

// The id comes from the same parser the order row uses, so the busy key set here matches the one
// the row looks up.
QCoro::Task<> SiparisEkrani::iptal(Json siparis) {
  const Json id = firmalar_arka::tedarikSiparisi(siparis).id;
  Json a = json::nesne("id", id);
  co_await siparisIcin(id, satin_alma::iptal, std::move(a), QStringLiteral("İptal edildi."));
}

// First half of sending a draft. When it returns a value the order is still marked busy, and the
// caller must finish with gonderildi() or its buttons stay blocked. When it returns nothing there
// is nothing to release: the call failed and the mark was removed here, another call already held
// it, or the screen is gone.
QCoro::Task<std::optional<Json>> SiparisEkrani::gonderBaslat(Json siparisId) {
  if (mesgul(siparisId)) co_return std::nullopt;
  QPointer<SiparisEkrani> ben(this);
  mesgulAyarla(siparisId, true);
  mesajlariAyarla(sonHata(), QString());
  Json a = json::nesne("id", siparisId);
  const auto s = co_await cagir(&firmalar_arka::satinAlmaGonder, std::move(a));
  if (!ben) co_return std::nullopt;
  if (!s) {
    mesgulAyarla(siparisId, false);
    co_return std::nullopt;
  }
  co_return teslim_firma::harita(s->veri);
}

// Second half of sending. The mark is held until the read has come back, so the old draft row
// cannot offer "Gönder" again in between.
QCoro::Task<> SiparisEkrani::gonderildi(Json siparisId, QString mesaj) {
  QPointer<SiparisEkrani> ben(this);
  mesajlariAyarla(sonHata(), mesaj);
  co_await yukle();
  if (!ben) co_return;
  mesgulAyarla(siparisId, false);
}

}  // namespace teslim_tedarik

// Affects only screens built afterwards, because the constructor picks its clock once. Null goes
// back to the Qt clock.
void Tedarikciler::saatAyarla(CanliSaati *saat) { tedarikKartSaati() = saat; }

Tedarikciler::Tedarikciler(QString isletmeKodu, QString isletmeAdi, QWidget *ust)
    : SiparisEkrani(std::move(isletmeKodu), ust), ad_(std::move(isletmeAdi)) {
  setObjectName(QStringLiteral("Tedarikciler"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  govde_->setSpacing(12);
  // No cards are held yet, so this puts up the reading state until the first answer arrives.
  ciz();
  // Dropping the task does not stop the coroutine; it runs on by itself. That is why the
  // coroutines here check a QPointer after waiting before they use the screen.
  [[maybe_unused]] auto t = yukle();
  CanliSaati &saat = tedarikKartSaati() ? *tedarikKartSaati() : Canli::qtSaati();
  tekrar_.baslat(saat, 60000, [this] { [[maybe_unused]] auto t = yukle(); });
}

// A failed read leaves the held cards alone, so the last good list stays. A successful one
// replaces the list whole and redraws, which also happens while the user is typing; the fields
// survive that.
QCoro::Task<> Tedarikciler::yukle() {
  QPointer<Tedarikciler> ben(this);
  Json a = Json::object();
  const auto s = co_await cagir(&firmalar_arka::tedarikciKartlari, std::move(a));
  if (!ben || !s) co_return;
  kartlar_ = teslim_firma::liste(s->veri);
  ciz();
}

// Sends the mail and reports whether it went. On failure it stores the error and leaves the notice
// alone. It neither checks nor sets the busy mark, so the caller must hold it.
QCoro::Task<bool> Tedarikciler::otomatikEposta(Json siparis) {
  QPointer<Tedarikciler> ben(this);
  const QString kod = isletmeKodu();
  Json id = firmalar_arka::tedarikSiparisi(siparis).id;
  const tedarik_eposta::Sonuc s = co_await tedarik_eposta::gonder(kod, std::move(id));
  if (!ben) co_return false;
  if (!s.tamam) mesajlariAyarla(s.hata, sonBilgi());
  co_return s.tamam;
}

// The server call comes first and the channel is picked afterwards: platform, then e-mail, then
// WhatsApp, then the supplier's site or just the clipboard. A supplier with both e-mail and phone
// thus gets the mail. The JSON is taken by value because marking the order busy redraws the
// screen, and the row and button that held it go away.
QCoro::Task<> Tedarikciler::gonder(Json kartJson, Json siparis, bool kendi) {
  QPointer<Tedarikciler> ben(this);
  const firmalar_arka::TedarikKarti kart = firmalar_arka::tedarikKarti(kartJson);
  const Json id = firmalar_arka::tedarikSiparisi(siparis).id;
  const std::optional<Json> c = co_await gonderBaslat(id);
  if (!ben || !c) co_return;
  const firmalar_arka::GonderimCevabi cevap = firmalar_arka::gonderimCevabi(*c);
  const QString metin = cevap.metin;
  const QString eposta = kart.eposta;
  QString mesaj;
  // The supplier gets the order inside the platform, so no link is opened and the card's contact
  // details do not matter.
  if (cevap.platform) {
    mesaj = kart.ad + QStringLiteral(" siparişi aldı; onaylayınca yolunu buradan izleyebilirsiniz.");
  } else if (!eposta.isEmpty() && kendi) {
    teslim_bolge::acBekleme(kendiEpostaLinki(eposta, ad_, metin));
    mesaj = QStringLiteral("Kendi e-posta programınızda sipariş hazırlandı; gönderin.");
  } else if (!eposta.isEmpty()) {
    // Waits while the order is still marked busy, so the mail button cannot send the same order at
    // the same time.
    const bool tamam = co_await otomatikEposta(siparis);
    if (!ben) co_return;
    if (tamam) {
      mesaj = QStringLiteral("E-posta ") + eposta +
              QStringLiteral(" adresine gönderildi; yanıtlar sizin e-postanıza gelir.");
    } else {
      // The order has already passed the sending call, so a failed mail falls back to the user's
      // own mail program with the same text. The error from otomatikEposta is handed on by
      // gonderildi() beside this notice.
      teslim_bolge::acBekleme(kendiEpostaLinki(eposta, ad_, metin));
      mesaj = QStringLiteral("Kendi e-posta programınızda sipariş hazırlandı; gönderin.");
    }
  } else if (const QString no = waNo(kart.telefon); !no.isEmpty()) {
    teslim_bolge::acBekleme(whatsappLinki(no, metin));
    mesaj = QStringLiteral("WhatsApp açıldı; mesajı gönderin.");
  } else {
    // Without e-mail and phone the list can only be pasted by hand, so it is copied whether or not
    // a site is known to open.
    QApplication::clipboard()->setText(metin);
    const QString site = kart.site;
    if (!site.isEmpty()) {
      teslim_bolge::acBekleme(siteLinki(site));
      mesaj = QStringLiteral("Tedarikçinin sitesi açıldı; sipariş listesi panoya kopyalandı.");
    } else {
      mesaj = QStringLiteral("Sipariş listesi panoya kopyalandı.");
    }
  }
  // Every branch ends here, since this call releases the mark that gonderBaslat left set.
  co_await gonderildi(id, mesaj);
}

// Mails an order that was already sent, without repeating the sending call. It does not go through
// siparisIcin, so it sets and removes the busy mark itself. Only a mail that went out causes a new
// read; a failure just frees the buttons.
QCoro::Task<> Tedarikciler::epostaGonder(Json siparis) {
  const Json id = firmalar_arka::tedarikSiparisi(siparis).id;
  if (mesgul(id)) co_return;
  QPointer<Tedarikciler> ben(this);
  mesgulAyarla(id, true);
  const bool tamam = co_await otomatikEposta(siparis);
  if (!ben) co_return;
  if (tamam) {
    mesajlariAyarla(sonHata(), QStringLiteral("E-posta gönderildi."));
    co_await yukle();
    if (!ben) co_return;
  }
  mesgulAyarla(id, false);
}

// Lines left empty are not sent, which the panel explains as "arrived as ordered"; a typed 0 is
// sent as 0. With 10 and 5 ordered, a blank first field and "4,5" in the second, the list holds
// one entry, 4.5 for the second line. Blanks alone count as empty here, unlike in
// SatinAlma::gelenler.
Json Tedarikciler::gelenler(const Json &siparis) {
  Json l = Json::array();
  for (const firmalar_arka::SiparisKalemi &k : firmalar_arka::tedarikSiparisi(siparis).kalemler) {
    const QString m = gelenAlani(k.id)->text().trimmed();
    if (m.isEmpty()) continue;
    l.push_back(json::nesne("kalemId", k.id, "gelen", gelenMiktar(m)));
  }
  return l;
}

QCoro::Task<> Tedarikciler::kabul(Json siparis) {
  const Json id = firmalar_arka::tedarikSiparisi(siparis).id;
  // siparisIcin checks this too, but without the check here a second tap would run on to the lines
  // below and close the panel while the first call is still out.
  if (mesgul(id)) co_return;
  QPointer<Tedarikciler> ben(this);
  // The amounts are collected before the first wait, so later typing cannot change what is sent.
  Json a = json::nesne("id", id, "gelenler", gelenler(siparis));
  co_await siparisIcin(id, satin_alma::kabul, std::move(a),
                       QStringLiteral("Mal kabul edildi: stok arttı, tedarikçiye gider yazıldı."));
  if (!ben) co_return;
  // The panel closes whatever the call returned. The typed amounts stay in their fields and are
  // there again when the panel is reopened.
  acikKabul_.reset();
  ciz();
}

// A rating belongs to the linked company, not to an order, so it uses calistir without a busy
// mark. The read that follows brings the new stars and average.
QCoro::Task<> Tedarikciler::puanla(Json kart, int yildiz) {
  Json a = json::nesne("satici", firmalar_arka::tedarikKarti(kart).bagliFirma, "yildiz", yildiz);
  co_await calistir(&firmalar_arka::tedarikciDegerlendir, std::move(a),
                    QStringLiteral("Puanınız kaydedildi."));
}

QCoro::Task<> Tedarikciler::siteKaydet() {
  if (!siteKart_ || !siteAlani_) co_return;
  QPointer<Tedarikciler> ben(this);
  // siteKart_ holds only the text key, while the call needs the id as it came in the JSON, so it
  // is looked up again in the held cards.
  Json id;
  if (kartlar_)
    for (const Json &k : *kartlar_)
      if (const Json kid = firmalar_arka::tedarikKarti(k).id; tedarikAnahtari(kid) == *siteKart_) id = kid;
  Json a = json::nesne("id", id, "site", json::ss(siteAlani_->text()));
  co_await calistir(&firmalar_arka::tedarikciSiteKaydet, std::move(a),
                    QStringLiteral("Site adresi kaydedildi."));
  if (!ben) co_return;
  siteKapat();
}

// Opens the panel or, if it is already open for this order, closes it. One key is held for the
// whole screen, so opening another order's panel closes the first.
void Tedarikciler::kabulPaneli(const Json &siparisId) {
  const QString k = tedarikAnahtari(siparisId);
  if (acikKabul_ == k)
    acikKabul_.reset();
  else
    acikKabul_ = k;
  ciz();
}

void Tedarikciler::siteDuzenle(const Json &kartId) {
  siteKart_ = tedarikAnahtari(kartId);
  QString site;
  if (kartlar_)
    for (const Json &k : *kartlar_)
      if (const firmalar_arka::TedarikKarti t = firmalar_arka::tedarikKarti(k);
          tedarikAnahtari(t.id) == *siteKart_)
        site = t.site;
  // One field serves all cards. It is made on first use and stays hidden until kart() places it in
  // the card being edited.
  if (!siteAlani_) {
    siteAlani_ = new QLineEdit(this);
    siteAlani_->setObjectName(QStringLiteral("siteAlani"));
    siteAlani_->setPlaceholderText(QStringLiteral("www.ornektoptanci.com"));
    siteAlani_->setFixedWidth(256);
    siteAlani_->hide();
  }
  siteAlani_->setText(site);
  ciz();
  // Must come after ciz(), which hides and moves the field; focus given earlier would be lost.
  siteAlani_->setFocus();
}

void Tedarikciler::siteKapat() {
  siteKart_.reset();
  ciz();
}

// Gives the one lasting field of an order line, making it on first request, so the result is never
// null. It belongs to the screen and starts hidden; siparisSatiri moves it into the open panel,
// and ciz() takes it back before each rebuild.
QLineEdit *Tedarikciler::gelenAlani(const Json &satirId) {
  const QString k = tedarikAnahtari(satirId);
  if (QLineEdit *a = gelen_.value(k)) return a;
  auto *a = new QLineEdit(this);
  a->setObjectName(QStringLiteral("gelen"));
  a->setFixedWidth(96);
  a->hide();
  gelen_.insert(k, a);
  return a;
}

// Builds one order's row from the held data. The button actions carry their own copies of the
// JSON, because the card list may be replaced before a tap, and a QPointer to the screen.
QWidget *Tedarikciler::siparisSatiri(const Json &kart, const Json &siparis) {
  QPointer<Tedarikciler> ben(this);
  const firmalar_arka::TedarikSiparisi s = firmalar_arka::tedarikSiparisi(siparis);
  const Json id = s.id;
  const QString durum = s.durum;
  const QString kanalAdi = firmalar_arka::tedarikKarti(kart).kanal;
  const bool mesgulMu = mesgul(id);
  auto *w = new QWidget;
  w->setObjectName(QStringLiteral("siparis"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 6, 0, 6);
  y->setSpacing(4);
  QList<QWidget *> p;
  p << duzYazi(QStringLiteral("#") + s.no, Rol::metin, QStringLiteral("font-weight:600;"));
  p << kucukRozet(durumEtiketi(durum), ogeler::Rol::zeminOrtaHap);
  if (s.otomatik) {
    auto *r = kucukRozet(QStringLiteral("otomatik"), ogeler::Rol::morHap);
    r->setObjectName(QStringLiteral("otomatik"));
    p << r;
  }
  if (const auto e = s.epostaGonderim)
    p << duzYazi(QStringLiteral("✉ e-posta ") + teslim_kurye::gunSaat(*e), Rol::markaMetni,
                 QStringLiteral("font-size:12px;"), QStringLiteral("epostaZamani"));
  const QList<firmalar_arka::SiparisKalemi> &kalemler = s.kalemler;
  p << duzYazi(QString::number(kalemler.size()) + QStringLiteral(" kalem · ") + tlYaz(Json(s.toplam)));
  if (s.zaman)
    p << duzYazi(teslim_kurye::gunSaat(*s.zaman), Rol::ikincil, QStringLiteral("font-size:12px;"),
                 QStringLiteral("zaman"));
  const QString asamaAdi = s.takipAsamasi;
  if (const auto a = takipAsamasi(asamaAdi)) {
    QString yazi = a->yazi;
    // The remaining minutes are shown only while a courier has the order, for example "Yolda · ~12
    // dk".
    if (s.kalanDk && (asamaAdi == QLatin1String("yolda") || asamaAdi == QLatin1String("kuryede")))
      yazi += QStringLiteral(" · ~") + *s.kalanDk + QStringLiteral(" dk");
    auto *r = kucukRozet(yazi, a->rozet);
    r->setObjectName(QStringLiteral("takip"));
    p << r;
  }
  const auto dugme = [&](const QString &yazi, const QString &ad, std::function<void()> eylem, bool birincil) {
    // While the order is busy its buttons get no action, so a tap cannot start another call.
    if (mesgulMu) eylem = nullptr;
    QPushButton *d =
        birincil ? markaDugme(yazi, std::move(eylem), true) : cerceveDugme(yazi, std::move(eylem), true);
    d->setObjectName(ad);
    p << d;
  };
  if (durum == QLatin1String("taslak")) {
    dugme(
        QStringLiteral("Gönder"), QStringLiteral("siparisGonder"),
        [ben, kart, siparis] {
          if (ben) [[maybe_unused]]
            auto t = ben->gonder(kart, siparis, false);
        },
        true);
    // Only the e-mail branch of gonder() looks at the "own mail" flag, so the button is offered
    // just for that channel.
    if (kanalAdi == QLatin1String("eposta"))
      dugme(
          QStringLiteral("Kendi e-postamdan"), QStringLiteral("kendiEpostam"),
          [ben, kart, siparis] {
            if (ben) [[maybe_unused]]
              auto t = ben->gonder(kart, siparis, true);
          },
          false);
  }
  if (durum == QLatin1String("gonderildi")) {
    // Offered until the order is flagged as mailed, so an order whose automatic mail did not go
    // out can be mailed later.
    if (kanalAdi == QLatin1String("eposta") && !s.epostaGitti)
      dugme(
          QStringLiteral("E-postayı gönder"), QStringLiteral("epostayiGonder"),
          [ben, siparis] {
            if (ben) [[maybe_unused]]
              auto t = ben->epostaGonder(siparis);
          },
          false);
    // Makes no call; it only opens or closes the panel, whose own button receives the goods.
    dugme(
        QStringLiteral("Mal kabul"), QStringLiteral("malKabul"),
        [ben, id] {
          if (ben) ben->kabulPaneli(id);
        },
        true);
  }
  // Received and cancelled orders fall through all these conditions and get no buttons.
  if (durum == QLatin1String("taslak") || durum == QLatin1String("gonderildi"))
    dugme(
        QStringLiteral("İptal"), QStringLiteral("siparisIptal"),
        [ben, siparis] {
          if (ben) [[maybe_unused]]
            auto t = ben->iptal(siparis);
        },
        false);
  y->addWidget(akisSatiri(p));
  QStringList satirlar;
  for (const firmalar_arka::SiparisKalemi &k : kalemler)
    satirlar << k.ad + QLatin1Char(' ') + miktarYazi(k.miktar) + QLatin1Char(' ') + k.birim;
  auto *kl = duzYazi(satirlar.join(QStringLiteral(" · ")), Rol::ikincil, QStringLiteral("font-size:12px;"),
                     QStringLiteral("kalemler"));
  kl->setWordWrap(true);
  y->addWidget(kl);
  if (acikKabul_ == tedarikAnahtari(id)) {
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("kabulPaneli"));
    ogeler::rol(panel, Rol::zemin, QStringLiteral("border-radius:8px;"));
    auto *py = new QVBoxLayout(panel);
    py->setContentsMargins(10, 10, 10, 10);
    py->addWidget(duzYazi(QStringLiteral("Gelen miktar (boş bırakılan sipariş edildiği kadar sayılır):"),
                          Rol::orta, QStringLiteral("font-size:12px;")));
    for (const firmalar_arka::SiparisKalemi &k : kalemler) {
      auto *sat = new QWidget(panel);
      auto *h = new QHBoxLayout(sat);
      h->setContentsMargins(0, 0, 0, 0);
      h->addWidget(duzYazi(k.ad), 1);
      QLineEdit *a = gelenAlani(k.id);
      // Shows the ordered amount in grey, which is exactly what an empty field stands for.
      a->setPlaceholderText(miktarYazi(k.miktar));
      a->setParent(sat);
      // ciz() hid the field explicitly, so it would stay hidden inside its new parent without
      // this.
      a->show();
      h->addWidget(a);
      h->addWidget(duzYazi(k.birim, Rol::ikincil));
      py->addWidget(sat);
    }
    std::function<void()> kabulEt = [ben, siparis] {
      if (ben) [[maybe_unused]]
        auto t = ben->kabul(siparis);
    };
    if (mesgulMu) kabulEt = nullptr;
    auto *k = markaDugme(QStringLiteral("Kabul et"), kabulEt, true);
    k->setObjectName(QStringLiteral("malKabulEt"));
    py->addWidget(akisSatiri({k}));
    y->addWidget(panel);
  }
  return w;
}

// Builds a supplier's card: name, channel, rating and contact buttons in a flowing row, then the
// site editor if it is open here, then the orders.
QWidget *Tedarikciler::kart(const Json &kart) {
  QPointer<Tedarikciler> ben(this);
  const firmalar_arka::TedarikKarti t = firmalar_arka::tedarikKarti(kart);
  const QString kanalAdi = t.kanal;
  const Json kartId = t.id;
  const Json &siparisler = t.siparisler;
  QList<QWidget *> p;
  p << duzYazi(t.ad, Rol::metin, QStringLiteral("font-weight:600;font-size:15px;"));
  const TedarikKanali kn = tedarikKanali(kanalAdi);
  auto *rozet = kucukRozet(kn.yazi, kn.rozet);
  rozet->setObjectName(QStringLiteral("kanal"));
  p << rozet;
  p << duzYazi(QStringLiteral("teslim ") + t.teslimGun + QStringLiteral(" gün"), Rol::ikincil);
  // The rating is sent to the linked company's id, so a platform supplier without one gets no
  // stars.
  const bool platform = kanalAdi == QLatin1String("sistem") && !t.bagliFirma.is_null();
  if (platform) {
    auto *grup = new QWidget;
    grup->setObjectName(QStringLiteral("puan"));
    grup->setToolTip(QStringLiteral("Mal kabul ettiğiniz siparişten sonra puan verin"));
    auto *gy = new QHBoxLayout(grup);
    gy->setContentsMargins(0, 0, 0, 0);
    gy->setSpacing(0);
    if (t.puanVar)
      gy->addWidget(duzYazi(QStringLiteral("★ ") + miktarYazi(t.puanOrt) + QStringLiteral(" (") +
                                t.puanSayisi + QStringLiteral(")  "),
                            Rol::uyari, {}, QStringLiteral("ortalama"), grup));
    // The stars can be tapped only if at least one of the listed orders has been received; the
    // average is shown regardless.
    bool teslimVar = false;
    for (const Json &s : siparisler)
      if (firmalar_arka::tedarikSiparisi(s).durum == QLatin1String("teslim")) teslimVar = true;
    if (teslimVar) {
      const double benim = t.benimYildiz;
      for (int n = 1; n <= 5; ++n) {
        auto *y = new QPushButton(QStringLiteral("★"), grup);
        y->setObjectName(QStringLiteral("yildiz%1").arg(n));
        y->setFlat(true);
        y->setCursor(Qt::PointingHandCursor);
        // Lights the stars up to the user's own rating: with 3, the first three are lit and the
        // last two dim.
        ogeler::rol(y, benim >= n ? Rol::uyari : Rol::sonuk, QStringLiteral("font-size:16px;padding:0 1px;"));
        connect(y, &QPushButton::clicked, this, [ben, kart, n] {
          if (ben) [[maybe_unused]]
            auto t = ben->puanla(kart, n);
        });
        gy->addWidget(y);
      }
    }
    p << grup;
  }
  const QString wa = waNo(t.telefon);
  const QString eposta = t.eposta;
  const QString site = t.site;
  const auto dugme = [&](const QString &yazi, const QString &ad, std::function<void()> eylem,
                         std::optional<ogeler::Rol> renk = std::nullopt) {
    auto *d = cerceveDugme(yazi, std::move(eylem), true, renk);
    d->setObjectName(ad);
    p << d;
  };
  // The contact buttons depend only on which details exist, not on the channel. They open links
  // and change no order, so they do not wait for a busy one.
  if (!wa.isEmpty())
    dugme(QStringLiteral("WhatsApp"), QStringLiteral("whatsapp"),
          [wa] { teslim_bolge::acBekleme(whatsappLinki(wa)); });
  if (!eposta.isEmpty())
    dugme(QStringLiteral("E-posta"), QStringLiteral("eposta"),
          [eposta] { teslim_bolge::acBekleme(QStringLiteral("mailto:") + eposta); });
  if (!site.isEmpty())
    dugme(QStringLiteral("Sitesi"), QStringLiteral("sitesi"),
          [site] { teslim_bolge::acBekleme(siteLinki(site)); });
  dugme(
      site.isEmpty() ? QStringLiteral("+ Site adresi") : QStringLiteral("Site adresi"),
      QStringLiteral("siteAdresi"),
      [ben, kartId] {
        if (ben) ben->siteDuzenle(kartId);
      },
      ogeler::Rol::ikincilCizgiTusu);
  // Suppliers already on the platform are not invited, and without phone or e-mail there is no way
  // to send the text. With both, WhatsApp is used.
  if (kanalAdi != QLatin1String("sistem") && (!wa.isEmpty() || !eposta.isEmpty())) {
    const QString davet = davetMetni(ad_);
    dugme(
        QStringLiteral("Velnora İşletme'ye davet et"), QStringLiteral("davet"),
        [wa, eposta, davet] {
          if (!wa.isEmpty())
            teslim_bolge::acBekleme(whatsappLinki(wa, davet));
          else
            teslim_bolge::acBekleme(QStringLiteral("mailto:") + eposta + QStringLiteral("?subject=") +
                                    kodla(QStringLiteral("Velnora İşletme daveti")) +
                                    QStringLiteral("&body=") + kodla(davet));
        },
        ogeler::Rol::markaCizgiTusu);
  }
  QList<QWidget *> icerik{akisSatiri(p)};
  // The shared field can sit in one card only, the one whose key was stored by siteDuzenle.
  // Showing it undoes the hiding done in ciz().
  if (siteKart_ && *siteKart_ == tedarikAnahtari(kartId) && siteAlani_) {
    siteAlani_->show();
    auto *kaydet = markaDugme(
        QStringLiteral("Kaydet"),
        [ben] {
          if (ben) [[maybe_unused]]
            auto t = ben->siteKaydet();
        },
        true);
    kaydet->setObjectName(QStringLiteral("siteKaydet"));
    auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    vazgec->setObjectName(QStringLiteral("siteVazgec"));
    ogeler::rol(vazgec, Rol::sonukBaglanti);
    connect(vazgec, &QPushButton::clicked, this, [ben] {
      if (ben) ben->siteKapat();
    });
    icerik << akisSatiri({siteAlani_, kaydet, vazgec});
  }
  if (kanalAdi == QLatin1String("site"))
    icerik << duzYazi(
        QStringLiteral("Başka bir sitede kendiliğinden sipariş verilemez: Gönder'e basınca site açılır, "
                       "liste panoya kopyalanır."),
        Rol::ikincil, QStringLiteral("font-size:12px;"));
  if (siparisler.empty()) {
    icerik << duzYazi(QStringLiteral("Son 30 günde sipariş yok."), Rol::ikincil, {},
                      QStringLiteral("siparisYok"));
  } else {
    bool ilk = true;
    for (const Json &s : siparisler) {
      if (!ilk) {
        auto *c = new QFrame;
        c->setFixedHeight(1);
        ogeler::rol(c, ogeler::Rol::kenarDolgusu);
        icerik << c;
      }
      ilk = false;
      icerik << siparisSatiri(kart, s);
    }
  }
  auto *k = beyazKutu(icerik);
  k->setProperty("tedarikci", tedarikAnahtari(kartId));
  return k;
}

// Rebuilds everything from the held state, so whatever must survive a redraw has to live in a
// member, not in a widget made here.
void Tedarikciler::ciz() {
  // The fields outlive every drawing: take them out before the old one goes.
  for (QLineEdit *a : std::as_const(gelen_)) {
    a->hide();
    // Makes the screen the parent again. Left inside the old row, the field would be deleted with
    // it and gelen_ would keep a dangling pointer.
    a->setParent(this);
  }
  if (siteAlani_) {
    siteAlani_->hide();
    siteAlani_->setParent(this);
  }
  bilesenler::duzeniBosalt(govde_);
  // No list at all means nothing has been read yet; an empty list means there are no suppliers and
  // is handled further down.
  if (!kartlar_) {
    auto *o = new OkumaDurumu(nullptr, this);
    o->setObjectName(QStringLiteral("yukleniyor"));
    o->kenarlariAyarla(0, 0, 0, 0);
    o->yenidenDenemeAyarla([this] { [[maybe_unused]] auto t = yukle(); });
    // An error before the first list fills this place, with a retry. Once cards are held, errors
    // appear as message lines above them and the cards stay.
    if (!sonHata().isEmpty()) o->hata(sonHata());
    govde_->addWidget(o);
    return;
  }
  for (QWidget *m : mesajSatirlari()) govde_->addWidget(m);
  if (kartlar_->empty())
    govde_->addWidget(
        beyazKutu({duzYazi(QStringLiteral("Henüz tedarikçi yok. Aşağıdaki Satın alma bölümünden ekleyin."),
                           Rol::ikincil, {}, QStringLiteral("tedarikciYok"))}));
  for (const Json &k : *kartlar_) govde_->addWidget(kart(k));
}
