/*
 * Draws a firm's purchasing screen and runs its actions: ordering mode, suggestions for low stock,
 * purchase orders, suppliers and the supplier of stock items. yukle() fetches four answers
 * together and stores them; ciz() rebuilds the boxes from that state, and methods that change the
 * state call it again. The input fields are made once, kept outside the boxes and lent to them at
 * each drawing, so typed text survives. An order goes from a suggestion to a draft by
 * taslakHazirla(), is sent by gonder() and taken into stock by teslimAl(), its status deciding
 * which buttons its card offers.
 */
#include "firmalar/teslim_satin_alma.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "firmalar/firmalar_arka.h"
#include "firmalar/teslim_hakedis_duzeni.h"
#include "firmalar/teslim_tedarik.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/teslim/teslim_bolge.h"
#include "ortak/teslim/teslim_firma_parca.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/tema.h"
#include "veri/satin_alma.h"

using ogeler::Rol;
using namespace teslim_firma;
using namespace teslim_tedarik;
using teslim_hakedis_duzeni::tlYaz;

namespace {

// The text form of an id, used both to store a received-quantity field in gelen_ and to find its
// text in gelenler(); both sides must go through it or the lookups miss.
QString satinAnahtar(const Json &id) { return teslim_ortak::yazi(id); }
// A whole number typed: its value, else 0 ("2,5" and letters give 0).
Json satinTam(const QString &metin) {
  const Json n = teslim_ortak::sayi(Json(json::ss(metin)));
  return n.is_number_integer() ? n : Json(0);
}

// Fields start hidden and ciz() hides them again, so the box that uses one has to call show(). A
// width of 0 leaves the field free to stretch.
QLineEdit *satinGirdi(const QString &ipucu, int en, QWidget *ust) {
  auto *a = new QLineEdit(ust);
  a->setPlaceholderText(ipucu);
  a->setStyleSheet(QStringLiteral("font-size:13px;padding:4px 8px;"));
  if (en > 0) a->setFixedWidth(en);
  a->hide();
  return a;
}

struct SatinKipBilgisi {
  const char *kip;
  const char *cip;
  const char *ipucu;
};
// "kapali" has to stay first, because ayarKutusu() takes the first hint when the stored mode
// matches none of the entries.
const SatinKipBilgisi satinKipleri[] = {
    {"kapali", "Kapalı", "Öneri ve otomatik sipariş kapalı."},
    {"oneri", "Yalnız öneri", "Öneriler aşağıda görünür; taslağı siz hazırlarsınız."},
    {"onayli", "Taslak hazırlasın, ben göndereyim",
     "Saatte bir eksilen stok için taslak hazırlanır ve bildirim gelir; siz gönderirsiniz."},
    {"tam", "Tam otomatik (tavan içinde)",
     "Saatte bir eksilen stok taranır; yalnız sistemde kayıtlı toptancıya, tavanı aşmayan ve ilk siparişleri "
     "onaylanmış tedarikçiye kendisi sipariş verir. Aşanlar taslak olarak bildirilir."},
};

// Other sources give an empty text, and the order card then leaves out the brackets.
QString satinKaynakEtiketi(const QString &k) {
  if (k == QLatin1String("oneri")) return QStringLiteral("öneriden");
  if (k == QLatin1String("otomatik")) return QStringLiteral("otomatik");
  return {};
}

}  // namespace

// The keys of the supplier form in the order in which it shows them. formAc(), tedKaydet() and
// tedarikciKutusu() all walk this list, and a new key also needs its value in formAc() and its
// argument in tedarikciArgumanlari().
const QStringList SatinAlma::formAlanlari{QStringLiteral("ad"),        QStringLiteral("telefon"),
                                          QStringLiteral("eposta"),    QStringLiteral("teslimGun"),
                                          QStringLiteral("enAzTutar"), QStringLiteral("bagliFirma")};

// A null id stands for a new supplier. An empty minimum and a blank firm code are sent as null,
// not as 0 or empty text: "  " for bagliFirma gives null, " 1005 " gives "1005".
Json SatinAlma::tedarikciArgumanlari(const QHash<QString, QString> &alanlar, const Json &id) {
  const QString enAz = alanlar.value(QStringLiteral("enAzTutar"));
  const QString bagli = alanlar.value(QStringLiteral("bagliFirma")).trimmed();
  Json a = json::nesne("id", id, "ad", json::ss(alanlar.value(QStringLiteral("ad"))), "telefon",
                       json::ss(alanlar.value(QStringLiteral("telefon"))), "eposta",
                       json::ss(alanlar.value(QStringLiteral("eposta"))), "teslim_gun",
                       satinTam(alanlar.value(QStringLiteral("teslimGun"))));
  a["en_az_tutar"] = enAz.isEmpty() ? Json() : gelenMiktar(enAz);
  a["bagli_firma"] = bagli.isEmpty() ? Json() : Json(json::ss(bagli));
  return a;
}

// The two limits go through gelenMiktar() as amounts, while the number of first orders must be
// whole: "2,5" there is sent as 0.
Json SatinAlma::ayarArgumanlari(const QString &kip, const QString &siparisTavani, const QString &gunlukTavan,
                                const QString &onayliIlk) {
  return json::nesne("kip", json::ss(kip), "siparis_tavani", gelenMiktar(siparisTavani), "gunluk_tavan",
                     gelenMiktar(gunlukTavan), "onayli_ilk", satinTam(onayliIlk));
}

// Walks the order's own items, since metinler can hold the texts of other orders' fields too. With
// items 7 and 8 and the texts 7: "10", 8: "" and 9: "3", the result has one entry, for 7; an empty
// field is left out instead of sent as zero.
Json SatinAlma::gelenler(const Json &siparis, const QHash<QString, QString> &metinler) {
  Json l = Json::array();
  for (const firmalar_arka::SatinAlmaKalemi &k : firmalar_arka::satinAlmaSiparisi(siparis).kalemler) {
    const QString m = metinler.value(satinAnahtar(k.id));
    if (m.isEmpty()) continue;
    l.push_back(json::nesne("kalemId", k.id, "gelen", gelenMiktar(m)));
  }
  return l;
}

// The fields have to exist before the first ciz(), which hides and reparents those that
// kalicilar() lists. That first drawing shows the screen without data; yukle() then runs on after
// the constructor, its task being dropped.
SatinAlma::SatinAlma(QString isletmeKodu, QWidget *ust) : SiparisEkrani(std::move(isletmeKodu), ust) {
  setObjectName(QStringLiteral("SatinAlma"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  govde_->setSpacing(16);
  for (int i = 0; i < 3; ++i) {
    // Index 0 is the limit per order, 1 the limit per day and 2 the count of first orders;
    // yukle(), ayarKaydet() and ayarKutusu() rely on this order.
    ayarAlanlari_[i] = satinGirdi({}, i == 2 ? 56 : 96, this);
    ayarAlanlari_[i]->setObjectName(QStringLiteral("ayar%1").arg(i));
  }
  arama_ = satinGirdi(QStringLiteral("Ürün adı ya da barkod"), 0, this);
  arama_->setObjectName(QStringLiteral("stokArama"));
  connect(arama_, &QLineEdit::returnPressed, this, [this] { [[maybe_unused]] auto t = ara(); });
  ciz();
  [[maybe_unused]] auto t = yukle();
}

QString SatinAlma::kip() const { return ayar_ ? firmalar_arka::tedarikAyari(*ayar_).kip : QString(); }

// Makes the field when a sent item is first drawn and returns the same one later, so a quantity
// typed before a redraw is still there.
QLineEdit *SatinAlma::gelenAlani(const Json &satirId) {
  const QString k = satinAnahtar(satirId);
  if (QLineEdit *a = gelen_.value(k)) return a;
  auto *a = satinGirdi({}, 110, this);
  a->setObjectName(QStringLiteral("gelen"));
  gelen_.insert(k, a);
  return a;
}

QCoro::Task<> SatinAlma::yukle() {
  QPointer<SatinAlma> ben(this);
  const std::string kod = json::ss(isletmeKodu());
  // All four at once; each is awaited.
  auto t1 = rpcDene(&firmalar_arka::tedarikciler, json::nesne("f", kod));
  auto t2 = rpcDene(&firmalar_arka::stokSiparisOnerileri, json::nesne("f", kod));
  auto t3 = rpcDene(&firmalar_arka::satinAlmalarim, json::nesne("f", kod));
  auto t4 = rpcDene(&firmalar_arka::tedarikAyarim, json::nesne("f", kod));
  // QCoro starts a task when it is made, so the four calls run side by side and the whole wait is
  // about that of the slowest, although they are awaited in turn.
  const RpcSonucu s1 = co_await std::move(t1);
  const RpcSonucu s2 = co_await std::move(t2);
  const RpcSonucu s3 = co_await std::move(t3);
  const RpcSonucu s4 = co_await std::move(t4);
  if (!ben) co_return;
  for (const RpcSonucu *s : {&s1, &s2, &s3, &s4})
    if (s->hata) {
      // One failure discards all four answers: the first error is shown and the lists keep their
      // former content, so old and new lists do not mix.
      mesajlariAyarla(*s->hata, sonBilgi());
      co_return;
    }
  tedarikciler_ = teslim_firma::liste(s1.veri);
  oneriler_ = teslim_firma::liste(s2.veri);
  siparisler_ = teslim_firma::liste(s3.veri);
  ayar_ = s4.veri.is_object() ? s4.veri : Json::object();
  const firmalar_arka::TedarikAyari ayar = firmalar_arka::tedarikAyari(*ayar_);
  const QString degerler[] = {ayar.siparisTavani, ayar.gunlukTavan, ayar.onayliIlk};
  for (int i = 0; i < 3; ++i) ayarAlanlari_[i]->setText(degerler[i]);
  ciz();
}

// Turns a suggestion group into a draft with the suggested quantities and prices unchanged. The
// group comes by value, because it must outlast the wait while oneriler_ may be replaced.
QCoro::Task<> SatinAlma::taslakHazirla(Json grup) {
  const firmalar_arka::OneriGrubu g = firmalar_arka::oneriGrubu(grup);
  Json kalemler = Json::array();
  for (const firmalar_arka::OneriKalemi &k : g.kalemler)
    kalemler.push_back(json::nesne("stokId", k.stokId, "miktar", k.miktar, "fiyat", k.fiyat));
  Json a = json::nesne("cari", g.cari, "kalemler", std::move(kalemler));
  co_await calistir(&firmalar_arka::satinAlmaOlustur, std::move(a),
                    QStringLiteral("Taslak hazırlandı; aşağıdan gönderin."));
}

// gonderBaslat() yields the answer for the order, or nothing, which ends the action here. The
// answer then decides the way: a supplier on the platform has the order already, one whose phone
// gives a number gets a WhatsApp text, otherwise the text goes to the clipboard. In the last two
// cases the user still has to deliver it, as the message says.
QCoro::Task<> SatinAlma::gonder(Json siparis) {
  QPointer<SatinAlma> ben(this);
  const firmalar_arka::SatinAlmaSiparisi s = firmalar_arka::satinAlmaSiparisi(siparis);
  const Json id = s.id;
  const std::optional<Json> c = co_await gonderBaslat(id);
  if (!ben || !c) co_return;
  const firmalar_arka::GonderimCevabi cevap = firmalar_arka::gonderimCevabi(*c);
  QString mesaj;
  if (cevap.platform) {
    mesaj = s.cariAd + QStringLiteral(" siparişi aldı (Siparişler ekranına düştü).");
  } else if (const QString no = waNo(cevap.telefon); !no.isEmpty()) {
    teslim_bolge::acBekleme(whatsappLinki(no, cevap.metin));
    mesaj = QStringLiteral("WhatsApp açıldı; mesajı gönderin.");
  } else {
    QApplication::clipboard()->setText(cevap.metin);
    mesaj = QStringLiteral("Tedarikçinin telefonu yok; sipariş listesi panoya kopyalandı.");
  }
  co_await gonderildi(id, mesaj);
}

// Collects the text of every received-quantity field; gelenler() picks those of this order. The
// texts are copied before the wait, so later typing does not change what is sent.
QCoro::Task<> SatinAlma::teslimAl(Json siparis) {
  const Json id = firmalar_arka::satinAlmaSiparisi(siparis).id;
  QHash<QString, QString> metinler;
  for (auto it = gelen_.cbegin(); it != gelen_.cend(); ++it) metinler.insert(it.key(), it.value()->text());
  Json a = json::nesne("id", id, "gelenler", gelenler(siparis, metinler));
  co_await siparisIcin(id, satin_alma::kabul, std::move(a),
                       QStringLiteral("Mal kabul edildi: stok arttı, tedarikçiye gider yazıldı."));
}

// Changes only the local copy so that the chips, hint and limit fields follow at once; nothing is
// stored until ayarKaydet(). Without loaded settings there is no object to change.
void SatinAlma::kipSec(const QString &k) {
  if (!ayar_) return;
  (*ayar_)["kip"] = json::ss(k);
  ciz();
}

// Sends the limits in every mode, also while their fields are hidden: these still hold their text,
// so saving "oneri" sends the loaded limits along unchanged.
QCoro::Task<> SatinAlma::ayarKaydet() {
  Json a =
      ayarArgumanlari(kip(), ayarAlanlari_[0]->text(), ayarAlanlari_[1]->text(), ayarAlanlari_[2]->text());
  co_await calistir(&firmalar_arka::tedarikAyariKaydet, std::move(a), QStringLiteral("Kaydedildi."));
}

// Opens the form for a record, or for a new supplier when there is none. The fields are made at
// the first opening and refilled at each one, so text left from a cancelled edit does not show up
// again.
void SatinAlma::formAc(std::optional<Json> kayit) {
  const std::optional<firmalar_arka::Tedarikci> t =
      kayit ? std::optional(firmalar_arka::tedarikci(*kayit)) : std::nullopt;
  // The record's value of each field, none when null.
  const auto deger = [&t](const QString &ad) -> std::optional<QString> {
    if (!t) return std::nullopt;
    if (ad == QLatin1String("ad")) return t->adMetni;
    if (ad == QLatin1String("telefon")) return t->telefon;
    if (ad == QLatin1String("eposta")) return t->eposta;
    if (ad == QLatin1String("teslimGun")) return t->teslimGun;
    if (ad == QLatin1String("enAzTutar")) return t->enAzTutarMetni;
    if (ad == QLatin1String("bagliFirma")) return t->bagliFirma;
    return std::nullopt;
  };
  for (const QString &ad : formAlanlari) {
    if (!form_.value(ad)) {
      QString ipucu;
      if (ad == QLatin1String("ad")) ipucu = QStringLiteral("Ad (ör. Anadolu Toptan Gıda)");
      if (ad == QLatin1String("telefon")) ipucu = QStringLiteral("Telefon / WhatsApp");
      if (ad == QLatin1String("eposta")) ipucu = QStringLiteral("E-posta");
      if (ad == QLatin1String("bagliFirma"))
        ipucu = QStringLiteral("Sistemdeki işletme numarası (varsa: sipariş onun ekranına düşer)");
      const int en = ad == QLatin1String("teslimGun") ? 56 : ad == QLatin1String("enAzTutar") ? 96 : 0;
      auto *a = satinGirdi(ipucu, en, this);
      a->setObjectName(QStringLiteral("form_") + ad);
      form_.insert(ad, a);
    }
    const std::optional<QString> v = deger(ad);
    QString metin = v.value_or(QString());
    // A new supplier, or one without a delivery time, starts at 1 day.
    if (ad == QLatin1String("teslimGun") && !v) metin = QStringLiteral("1");
    form_[ad]->setText(metin);
  }
  formId_ = t ? t->id : Json(0);
  formAcik_ = true;
  ciz();
}

void SatinAlma::formKapat() {
  formAcik_ = false;
  ciz();
}

QCoro::Task<> SatinAlma::tedKaydet() {
  // The fields exist only after formAc(), so without this check the lookup below could give null
  // pointers.
  if (!formAcik_) co_return;
  QPointer<SatinAlma> ben(this);
  QHash<QString, QString> alanlar;
  for (const QString &ad : formAlanlari) alanlar.insert(ad, form_.value(ad)->text());
  // Both 0 and null become a null id, so the 0 that formAc() sets for a new supplier goes out as
  // null, while an id such as 12 is passed on.
  const Json id = (formId_.is_number() && json::gercek(formId_) == 0) || formId_.is_null() ? Json() : formId_;
  Json a = tedarikciArgumanlari(alanlar, id);
  const bool tamam = co_await calistir(&firmalar_arka::tedarikciKaydet, std::move(a),
                                       QStringLiteral("Tedarikçi kaydedildi."));
  // The form stays open with its text when the save does not succeed, so nothing has to be typed
  // again.
  if (ben && tamam) formKapat();
}

// Searches with the typed text, or with null when the field is empty; the other arguments are
// fixed. The selection is not touched, so picks from several searches add up in secili_ even when
// the new list no longer shows them.
QCoro::Task<> SatinAlma::ara() {
  QPointer<SatinAlma> ben(this);
  const QString q = arama_->text();
  Json a = json::nesne("f", json::ss(isletmeKodu()));
  a["q"] = q.isEmpty() ? Json() : Json(json::ss(q));
  a["raf"] = nullptr;
  a["azalan"] = false;
  a["sayfa"] = 0;
  const RpcSonucu s = co_await rpcDene(&firmalar_arka::stokAra, std::move(a));
  if (!ben) co_return;
  // A failed search shows nothing: the list is only emptied.
  sonuclar_ = s.hata ? Json::array() : firmalar_arka::stokSonuclari(s.veri, 50);
  ciz();
}

void SatinAlma::stokSec(const Json &id, bool secili) {
  secili_ = teslim_firma::secimle(secili_, id, secili);
  ciz();
}

QCoro::Task<> SatinAlma::ata(Json tedarikci) {
  if (secili_.empty()) co_return;
  QPointer<SatinAlma> ben(this);
  const firmalar_arka::Tedarikci t = firmalar_arka::tedarikci(tedarikci);
  // The count has to be taken now, since the selection is emptied after the call: three picks give
  // a text starting with "3 kalem".
  const QString basari = QString::number(secili_.size()) + QStringLiteral(" kalem ") + t.ad +
                         QStringLiteral(" tedarikçisine bağlandı.");
  Json a = json::nesne("stoklar", secili_, "cari", t.id);
  co_await calistir(&firmalar_arka::stokTedarikciAta, std::move(a), basari);
  if (!ben) co_return;
  secili_ = Json::array();
  ciz();
}

// Only the open form depends on the width, so the screen is redrawn just when the 900 pixel mark
// is crossed: going from 899 to 900 draws once, from 900 to 1200 not at all.
void SatinAlma::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  const bool g = e->size().width() >= 900;
  if (g != genis_) {
    genis_ = g;
    if (formAcik_) ciz();
  }
}

// The fields that outlive a redraw. A new kept field has to be listed here, or ciz() would leave
// it inside a box that is about to be cleared away.
QList<QWidget *> SatinAlma::kalicilar() const {
  QList<QWidget *> l{arama_};
  for (auto *a : ayarAlanlari_) l << a;
  for (auto *a : form_) l << a;
  for (auto *a : gelen_) l << a;
  return l;
}

QWidget *SatinAlma::ayarKutusu() {
  QPointer<SatinAlma> ben(this);
  const QString k = kip();
  QList<QWidget *> p{baslikYazi(QStringLiteral("Otomatik sipariş"))};
  QList<QWidget *> cipler;
  QString ipucu = QString::fromUtf8(satinKipleri[0].ipucu);
  for (const auto &b : satinKipleri) {
    const QString bk = QString::fromLatin1(b.kip);
    auto *c = new QPushButton(QString::fromUtf8(b.cip));
    c->setObjectName(QStringLiteral("kip_") + bk);
    c->setCheckable(true);
    c->setChecked(bk == k);
    ogeler::rol(c, bk == k ? Rol::birincil : Rol::sessiz, QStringLiteral("font-size:12px;padding:4px 10px;"));
    connect(c, &QPushButton::clicked, this, [ben, bk] {
      if (ben) ben->kipSec(bk);
    });
    cipler << c;
    if (bk == k) ipucu = QString::fromUtf8(b.ipucu);
  }
  p << akisSatiri(cipler, 6);
  if (k == QLatin1String("tam")) {
    const QString onler[] = {QStringLiteral("Sipariş başı en çok "), QStringLiteral("Günde en çok "),
                             QStringLiteral("Her tedarikçiye ilk ")};
    const QString sonlar[] = {QStringLiteral(" TL"), QStringLiteral(" TL"),
                              QStringLiteral(" sipariş onayımla")};
    for (int i = 0; i < 3; ++i) {
      ayarAlanlari_[i]->show();
      p << akisSatiri({duzYazi(onler[i]), ayarAlanlari_[i], duzYazi(sonlar[i])}, 4);
    }
  }
  p << duzYazi(ipucu, Rol::ikincil, QStringLiteral("font-size:12px;"), QStringLiteral("kipIpucu"));
  p.last()->setProperty("wordWrap", true);
  auto *kaydet = markaDugme(QStringLiteral("Kaydet"), [ben] {
    if (ben) [[maybe_unused]]
      auto t = ben->ayarKaydet();
  });
  kaydet->setObjectName(QStringLiteral("ayarKaydet"));
  p << akisSatiri({kaydet});
  auto *k2 = beyazKutu(p);
  k2->setObjectName(QStringLiteral("ayarKutusu"));
  return k2;
}

QWidget *SatinAlma::oneriKutusu() {
  QPointer<SatinAlma> ben(this);
  QList<QWidget *> p{baslikYazi(QStringLiteral("Eksilen stok önerisi"))};
  if (oneriler_.empty())
    p << duzYazi(
        QStringLiteral("Şu an sipariş gereken kalem yok (kritik seviye ya da son 28 günün satışına göre)."),
        Rol::ikincil, {}, QStringLiteral("oneriYok"));
  for (const Json &g : oneriler_) {
    QList<QWidget *> c;
    const firmalar_arka::OneriGrubu o = firmalar_arka::oneriGrubu(g);
    const Json &cari = o.cari;
    const QString baslik = o.cariAd.value_or(QStringLiteral("Tedarikçisi seçilmemiş kalemler"));
    QList<QWidget *> bas{duzYazi(baslik, Rol::metin, QStringLiteral("font-weight:600;"))};
    if (o.tahmini > 0)
      bas << duzYazi(QStringLiteral(" · yaklaşık ") + tlYaz(Json(o.tahmini)), Rol::ikincil, {},
                     QStringLiteral("tahmini"));
    c << akisSatiri(bas, 0);
    for (const firmalar_arka::OneriKalemi &k : o.kalemler) {
      // The line is shown as rich text for the bold order quantity, so names, units and amounts
      // are escaped; a "<" in an item name would otherwise be read as a tag.
      QString s = (k.ad + QStringLiteral(": elde ") + miktarYazi(k.mevcut) + QLatin1Char(' ') + k.birim)
                      .toHtmlEscaped();
      if (k.gunlukSayi > 0) s += QStringLiteral(" · günde ~") + miktarYazi(k.gunluk).toHtmlEscaped();
      s += QStringLiteral(" → <b>") + (miktarYazi(k.miktar) + QLatin1Char(' ') + k.birim).toHtmlEscaped() +
           QStringLiteral("</b>");
      auto *l = duzYazi(s, Rol::metin, QStringLiteral("font-size:13px;"), QStringLiteral("oneriKalemi"));
      l->setTextFormat(Qt::RichText);
      c << l;
    }
    // A group without a supplier gets no draft button, as the draft needs one in its cari
    // argument; the text points to the assignment box instead.
    if (cari.is_null()) {
      c << duzYazi(QStringLiteral("Bu kalemlere aşağıdaki \"Kalemlere tedarikçi ata\" ile tedarikçi seçin."),
                   Rol::uyari, QStringLiteral("font-size:12px;"), QStringLiteral("tedarikciSecin"));
    } else {
      auto *d = markaDugme(
          QStringLiteral("Taslak hazırla"),
          [ben, g] {
            if (ben) [[maybe_unused]]
              auto t = ben->taslakHazirla(g);
          },
          true);
      d->setObjectName(QStringLiteral("taslakHazirla"));
      c << akisSatiri({d});
    }
    p << cerceveliKart(c);
  }
  auto *k = beyazKutu(p);
  k->setObjectName(QStringLiteral("oneriKutusu"));
  return k;
}

// The status drives the card: "taslak" offers sending and cancelling, "gonderildi" shows the
// received-quantity fields with receiving and cancelling, and other statuses have no button. A
// cancelled order is drawn faded.
QWidget *SatinAlma::siparisKutusu() {
  QPointer<SatinAlma> ben(this);
  QList<QWidget *> p{baslikYazi(QStringLiteral("Satın alma siparişleri"))};
  if (siparisler_.empty())
    p << duzYazi(QStringLiteral("Henüz sipariş yok."), Rol::ikincil, {}, QStringLiteral("siparisYok"));
  for (const Json &siparis : siparisler_) {
    const firmalar_arka::SatinAlmaSiparisi s = firmalar_arka::satinAlmaSiparisi(siparis);
    const Json id = s.id;
    const QString durum = s.durum;
    const bool mesgulMu = mesgul(id);
    QList<QWidget *> c;
    QString bas = QStringLiteral(" · ") + durumEtiketi(durum);
    const QString kaynak = satinKaynakEtiketi(s.kaynak);
    if (!kaynak.isEmpty()) bas += QStringLiteral(" (") + kaynak + QLatin1Char(')');
    bas += QStringLiteral(" · ") + tlYaz(Json(s.toplam));
    QList<QWidget *> h{duzYazi(s.cariAd, Rol::metin, QStringLiteral("font-weight:600;")), duzYazi(bas)};
    // The supplier's own progress is shown only for an order sent inside the platform. "pakette"
    // and "reddedildi" have their words; everything else reads as waiting.
    if (s.platform && durum == QLatin1String("gonderildi")) {
      const QString td = s.tedarikciDurumu;
      h << duzYazi(QStringLiteral(" · tedarikçide: ") +
                       (td == QLatin1String("pakette")      ? QStringLiteral("hazırlandı")
                        : td == QLatin1String("reddedildi") ? QStringLiteral("reddetti")
                                                            : QStringLiteral("bekliyor")),
                   Rol::ikincil, {}, QStringLiteral("tedarikciDurumu"));
    }
    if (const auto an = s.olusturma)
      h << duzYazi(QStringLiteral(" · ") + tema::tarihMetni(*an) + QLatin1Char(' ') +
                       QDateTime::fromMSecsSinceEpoch(*an).toString(QStringLiteral("HH:mm")),
                   Rol::ikincil, QStringLiteral("font-size:12px;"), QStringLiteral("olusturma"));
    c << akisSatiri(h, 0);
    for (const firmalar_arka::SatinAlmaKalemi &k : s.kalemler) {
      QString t = k.ad + QStringLiteral(": ") + miktarYazi(k.miktar) + QLatin1Char(' ') + k.birim;
      if (k.fiyat) t += QStringLiteral(" × ") + tlYaz(Json(*k.fiyat));
      if (k.gelen) t += QStringLiteral(" · gelen ") + miktarYazi(*k.gelen);
      QList<QWidget *> r{
          duzYazi(t, Rol::metin, QStringLiteral("font-size:13px;"), QStringLiteral("siparisKalemi"))};
      if (durum == QLatin1String("gonderildi")) {
        // Only sent orders get an input, with the ordered quantity as a hint and not as text: a
        // field left alone is empty, and gelenler() then skips it.
        QLineEdit *a = gelenAlani(k.id);
        a->setPlaceholderText(QStringLiteral("gelen (") + miktarYazi(k.miktar) + QLatin1Char(')'));
        a->show();
        r << a;
      }
      c << akisSatiri(r);
    }
    QList<QWidget *> d;
    const auto dugme = [&](const QString &yazi, const QString &ad, std::function<void()> e, bool birincil,
                           std::optional<ogeler::Rol> renk = std::nullopt) {
      // While this order is busy its buttons get no handler; the test is made per order, so the
      // others keep theirs.
      if (mesgulMu) e = nullptr;
      QPushButton *b =
          birincil ? markaDugme(yazi, std::move(e), true, renk) : cerceveDugme(yazi, std::move(e), true);
      b->setObjectName(ad);
      d << b;
    };
    if (durum == QLatin1String("taslak"))
      dugme(
          QStringLiteral("Gönder"), QStringLiteral("siparisGonder"),
          [ben, siparis] {
            if (ben) [[maybe_unused]]
              auto t = ben->gonder(siparis);
          },
          true);
    if (durum == QLatin1String("gonderildi"))
      dugme(
          QStringLiteral("Teslim al (stoğa ekle)"), QStringLiteral("teslimAl"),
          [ben, siparis] {
            if (ben) [[maybe_unused]]
              auto t = ben->teslimAl(siparis);
          },
          true, ogeler::Rol::basariDolguTusu);
    if (durum == QLatin1String("taslak") || durum == QLatin1String("gonderildi"))
      dugme(
          QStringLiteral("İptal"), QStringLiteral("siparisIptal"),
          [ben, siparis] {
            if (ben) [[maybe_unused]]
              auto t = ben->iptal(siparis);
          },
          false);
    if (!d.isEmpty()) c << akisSatiri(d);
    auto *kart = cerceveliKart(c);
    kart->setObjectName(QStringLiteral("siparisKarti"));
    if (durum == QLatin1String("iptal")) {
      auto *e = new QGraphicsOpacityEffect(kart);
      e->setOpacity(0.6);
      kart->setGraphicsEffect(e);
    }
    p << kart;
  }
  auto *k = beyazKutu(p);
  k->setObjectName(QStringLiteral("siparisKutusu"));
  return k;
}

QWidget *SatinAlma::tedarikciKutusu() {
  QPointer<SatinAlma> ben(this);
  QList<QWidget *> p;
  auto *yeni = cerceveDugme(QStringLiteral("+ Tedarikçi"), [ben] {
    if (ben) ben->formAc(std::nullopt);
  });
  yeni->setObjectName(QStringLiteral("yeniTedarikci"));
  auto *bas = new QWidget;
  auto *bh = new QHBoxLayout(bas);
  bh->setContentsMargins(0, 0, 0, 0);
  bh->addWidget(baslikYazi(QStringLiteral("Tedarikçiler")));
  bh->addStretch(1);
  bh->addWidget(yeni);
  p << bas;
  if (formAcik_) {
    // Two fields are meant to share a row of the wide form. At a width of 1000 each gets (1000 -
    // 32 - 26) / 2 - 4 = 467 pixels; 120 is the lower bound.
    const int yarim = genis_ ? std::max(120, (width() - 32 - 26) / 2 - 4) : 0;
    QList<QWidget *> f;
    for (const QString &ad : formAlanlari) {
      QLineEdit *a = form_.value(ad);
      a->show();
      if (ad == QLatin1String("teslimGun")) {
        f << akisSatiri({duzYazi(QStringLiteral("Teslim süresi ")), a, duzYazi(QStringLiteral(" gün"))}, 4);
      } else if (ad == QLatin1String("enAzTutar")) {
        f << akisSatiri({duzYazi(QStringLiteral("En az sipariş ")), a, duzYazi(QStringLiteral(" TL"))}, 4);
      } else {
        // The field is reused between layouts, so the narrow one has to lift the limits a wide
        // drawing set: 0 and QWIDGETSIZE_MAX let it stretch again.
        a->setMinimumWidth(genis_ ? yarim : 0);
        a->setMaximumWidth(genis_ ? yarim : QWIDGETSIZE_MAX);
        f << a;
      }
    }
    QWidget *akis = genis_ ? akisSatiri(f) : nullptr;
    QList<QWidget *> fk;
    if (akis)
      fk << akis;
    else
      fk << f;
    auto *kaydet = markaDugme(QStringLiteral("Kaydet"), [ben] {
      if (ben) [[maybe_unused]]
        auto t = ben->tedKaydet();
    });
    kaydet->setObjectName(QStringLiteral("tedKaydet"));
    auto *vazgec = cerceveDugme(QStringLiteral("Vazgeç"), [ben] {
      if (ben) ben->formKapat();
    });
    vazgec->setObjectName(QStringLiteral("tedVazgec"));
    fk << akisSatiri({kaydet, vazgec});
    auto *form = cerceveliKart(fk, ogeler::Rol::koyuCerceve);
    form->setObjectName(QStringLiteral("tedarikciFormu"));
    p << form;
  }
  if (tedarikciler_.empty() && !formAcik_)
    p << duzYazi(QStringLiteral("Tedarikçi eklenmedi."), Rol::ikincil, {}, QStringLiteral("tedarikciYok"));
  for (const Json &kayit : tedarikciler_) {
    const firmalar_arka::Tedarikci d = firmalar_arka::tedarikci(kayit);
    QString ek;
    // A linked firm's name takes the place of the phone; the phone is shown only when there is no
    // link and it is not empty. The same test picks the colour below.
    if (d.bagliAd)
      ek = QStringLiteral(" · sistemde: ") + *d.bagliAd;
    else if (!d.telefon.value_or(QString()).isEmpty())
      ek = QStringLiteral(" · ") + *d.telefon;
    QString kucukYazi =
        QStringLiteral(" · ") + d.teslimGun.value_or(QString()) + QStringLiteral(" gün teslim");
    if (d.enAzTutar) kucukYazi += QStringLiteral(" · en az ") + tlYaz(Json(*d.enAzTutar));
    kucukYazi += QStringLiteral(" · ") + d.kalemSayisi + QStringLiteral(" kalem · ") + d.siparisSayisi +
                 QStringLiteral(" sipariş");
    auto *sat = new QWidget;
    sat->setObjectName(QStringLiteral("tedarikci"));
    auto *h = new QHBoxLayout(sat);
    h->setContentsMargins(0, 0, 0, 0);
    QList<QWidget *> yazi{duzYazi(d.ad, Rol::metin, QStringLiteral("font-weight:600;"))};
    if (!ek.isEmpty()) yazi << duzYazi(ek, !d.bagliAd ? Rol::metin : Rol::basari, {}, QStringLiteral("ek"));
    yazi << duzYazi(kucukYazi, Rol::ikincil, QStringLiteral("font-size:12px;"), QStringLiteral("ozet"));
    h->addWidget(akisSatiri(yazi, 0), 1);
    auto *duzenle = cerceveDugme(
        QStringLiteral("Düzenle"),
        [ben, kayit] {
          if (ben) ben->formAc(kayit);
        },
        true);
    duzenle->setObjectName(QStringLiteral("duzenle"));
    h->addWidget(duzenle);
    p << cerceveliKart({sat});
  }
  auto *k = beyazKutu(p);
  k->setObjectName(QStringLiteral("tedarikciKutusu"));
  return k;
}

QWidget *SatinAlma::atamaKutusu() {
  QPointer<SatinAlma> ben(this);
  QList<QWidget *> p{baslikYazi(QStringLiteral("Kalemlere tedarikçi ata"))};
  arama_->show();
  auto *araD = cerceveDugme(QStringLiteral("Ara"), [ben] {
    if (ben) [[maybe_unused]]
      auto t = ben->ara();
  });
  araD->setObjectName(QStringLiteral("ara"));
  auto *satirA = new QWidget;
  auto *ah = new QHBoxLayout(satirA);
  ah->setContentsMargins(0, 0, 0, 0);
  ah->addWidget(arama_, 1);
  ah->addWidget(araD);
  p << satirA;
  if (!sonuclar_.empty()) {
    auto *ic = new QWidget;
    auto *iy = new QVBoxLayout(ic);
    iy->setContentsMargins(8, 4, 8, 4);
    for (const Json &kayit : sonuclar_) {
      const firmalar_arka::StokSonucu r = firmalar_arka::stokSonucu(kayit);
      const Json id = r.id;
      QString yazi = r.ad;
      if (!r.barkod.isEmpty()) yazi += QLatin1Char(' ') + r.barkod;
      auto *k = new QCheckBox(yazi);
      k->setObjectName(QStringLiteral("sonuc"));
      // The box is rebuilt from secili_, so picks survive the redraw. The state is set before
      // connecting, otherwise toggled would call stokSec() and redraw in the middle of this loop.
      k->setChecked(std::find(secili_.begin(), secili_.end(), id) != secili_.end());
      connect(k, &QCheckBox::toggled, this, [ben, id](bool b) {
        if (ben) ben->stokSec(id, b);
      });
      iy->addWidget(k);
    }
    auto *kaydir = bilesenler::kaydirmaAlani();
    kaydir->setObjectName(QStringLiteral("sonuclar"));
    kaydir->setWidget(ic);
    kaydir->setMaximumHeight(224);
    // The list is as high as its rows up to 224 pixels and scrolls beyond that: a content height
    // of 80 gives 80, one of 700 gives 224.
    kaydir->setMinimumHeight(std::min(224, ic->sizeHint().height()));
    p << kaydir;
    QList<QWidget *> cipler;
    // A chip assigns all picked items at once, so the chips are off and faded until something is
    // picked.
    const bool secim = !secili_.empty();
    for (const Json &t : tedarikciler_) {
      auto *c = new QPushButton(firmalar_arka::tedarikci(t).ad);
      c->setObjectName(QStringLiteral("ataCip"));
      ogeler::rol(c, Rol::sessiz, QStringLiteral("font-size:12px;padding:4px 10px;"));
      c->setEnabled(secim);
      if (!secim) {
        auto *e = new QGraphicsOpacityEffect(c);
        e->setOpacity(0.5);
        c->setGraphicsEffect(e);
      }
      connect(c, &QPushButton::clicked, this, [ben, t] {
        if (ben) [[maybe_unused]]
          auto x = ben->ata(t);
      });
      cipler << c;
    }
    p << akisSatiri(cipler, 6);
  }
  auto *k = beyazKutu(p);
  k->setObjectName(QStringLiteral("atamaKutusu"));
  return k;
}

// Rebuilds the whole screen. The kept fields must be taken back to the screen itself first,
// because clearing the layout removes the boxes they sit in; afterwards each box shows the fields
// it needs.
void SatinAlma::ciz() {
  for (QWidget *w : kalicilar()) {
    w->hide();
    w->setParent(this);
  }
  bilesenler::duzeniBosalt(govde_);
  const QList<QWidget *> mesajlar = mesajSatirlari();
  for (QWidget *m : mesajlar) govde_->addWidget(m);
  if (ayar_) govde_->addWidget(ayarKutusu());
  // A mode not loaded yet is empty and not "kapali", so this box also shows before the first load.
  if (kip() != QLatin1String("kapali")) govde_->addWidget(oneriKutusu());
  govde_->addWidget(siparisKutusu());
  govde_->addWidget(tedarikciKutusu());
  if (!tedarikciler_.empty()) govde_->addWidget(atamaKutusu());
}
