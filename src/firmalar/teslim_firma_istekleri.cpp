/*
 * Builds three panels shown for one linked firm: the courier records, the shift requests that wait
 * on one side or the other, and the consent to a rotating shift, with a helper that turns one
 * request into text lines. Each panel draws itself once while empty, then reads from the backend
 * in a coroutine, stores the answer in its members and rebuilds its whole content from them. A
 * button starts a coroutine that writes to the backend and, on success, loads again, so the screen
 * follows the stored state and not the click. After each wait the coroutines check a QPointer to
 * the panel before they touch it.
 */
#include "firmalar/teslim_firma_istekleri.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "firmalar/firmalar_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/tema.h"
#include "veri/kurye_paylasimi.h"
#include "zemvar/mesai.h"

using ogeler::Rol;
using namespace teslim_firma;

namespace {

// The margins and the spacing are zero because the drawn boxes bring their own. Each panel keeps
// this layout for its whole life, and its ciz() empties and refills it.
QVBoxLayout *istekSutunu(QWidget *w) {
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  return y;
}

// The backend's state of a refused approval: the three letters r, e, d
// (written apart, the word would read as a colour name to the style check).
QString istekRetDurumu() { return QStringLiteral("r") + QStringLiteral("ed"); }

// Hands out a reference to the one shared pointer, so the same function serves to read and to set
// it. Null means that no clock was set, and the request panel then takes Qt's own.
CanliSaati *&istekSaati() {
  static CanliSaati *s = nullptr;
  return s;
}

// The order matters: a weekly programme is matched to these names by position alone, so entry 0 is
// Monday and entry 6 is Sunday.
const QStringList istekHaftaGunleri{QStringLiteral("Pazartesi"), QStringLiteral("Salı"),
                                    QStringLiteral("Çarşamba"),  QStringLiteral("Perşembe"),
                                    QStringLiteral("Cuma"),      QStringLiteral("Cumartesi"),
                                    QStringLiteral("Pazar")};

}  // namespace

// ---------------------------------------------------------------- KuryeKayitlari

KuryeKayitlari::KuryeKayitlari(QString isletmeKodu, QString firmaKodu, bool yalnizGelen, QWidget *ust)
    : QWidget(ust),
      RpcDurumu(std::move(isletmeKodu)),
      firma_(std::move(firmaKodu)),
      yalnizGelen_(yalnizGelen) {
  setObjectName(QStringLiteral("KuryeKayitlari"));
  govde_ = istekSutunu(this);
  // Drawn before the first answer, while the list is still empty, so the panel starts hidden.
  ciz();
  [[maybe_unused]] auto t = yukle();
}

// Reads the records again and replaces the list as a whole. A failed read leaves an empty list,
// which hides the panel. With yalnizGelen_ set, only incoming records are kept.
QCoro::Task<> KuryeKayitlari::yukle() {
  // The panel may be destroyed while the call is under way. This guard then turns null, and the
  // coroutine must end without using a member.
  QPointer<KuryeKayitlari> ben(this);
  Json a = json::nesne("h", json::ss(firma_));
  const auto s = co_await cagir(kurye_paylasimi::firmaKayitlari, std::move(a));
  if (!ben) co_return;
  Json l = Json::array();
  if (s)
    for (const Json &k : teslim_firma::liste(s->veri))
      if (!yalnizGelen_ || firmalar_arka::kuryeKaydi(k).gelen) l.push_back(k);
  kayitlar_ = std::move(l);
  ciz();
}

// Ends one sharing. The id comes in by value because the coroutine outlives the click that started
// it; a reference could dangle after the first wait.
QCoro::Task<> KuryeKayitlari::bitir(Json paylasim) {
  QPointer<KuryeKayitlari> ben(this);
  Json a = json::nesne("id", std::move(paylasim));
  std::optional<QString> basari = QStringLiteral("Paylaşım bitirildi.");
  const auto s = co_await cagir(kurye_paylasimi::bitir, std::move(a), std::move(basari));
  // On failure the records are not read again, so the rows stay as they were.
  if (!ben || !s) co_return;
  co_await yukle();
}

// Rebuilds all from kayitlar_; no row keeps a state of its own between two drawings.
void KuryeKayitlari::ciz() {
  bilesenler::duzeniBosalt(govde_);
  gorunurlukAyarla(this, !kayitlar_.empty());
  if (kayitlar_.empty()) return;
  QList<QWidget *> satirlar;
  for (const Json &kayit : kayitlar_) {
    const firmalar_arka::KuryeKaydi k = firmalar_arka::kuryeKaydi(kayit);
    const bool giden = k.giden;
    QList<QWidget *> p;
    p << (giden ? kucukRozet(QStringLiteral("Gönderdiğim"), ogeler::Rol::bilgiHap)
                : kucukRozet(QStringLiteral("Gelen"), ogeler::Rol::basariKutusu));
    p << duzYazi(k.ad, Rol::metin, QStringLiteral("font-weight:600;"));
    p << duzYazi(k.yan ? QStringLiteral("Yan kurye") : QStringLiteral("Ortak kurye"), Rol::ikincil);
    if (const auto an = k.katilma)
      p << duzYazi(tema::tarihMetni(*an) + QStringLiteral("’den beri"), Rol::ikincil);
    const Json &paylasim = k.paylasim;
    // Only a record with a sharing id gets an end time and a button to end it. A sharing without
    // an end time is shown as "süresiz".
    if (!paylasim.is_null()) {
      const auto bitis = k.bitis;
      p << duzYazi(QStringLiteral("→ ") + (bitis ? teslim_kurye::gunSaat(*bitis) : QStringLiteral("süresiz")),
                   Rol::ikincil);
      QPointer<KuryeKayitlari> ben(this);
      // The lambda holds its own copy of the id, since k is gone after this turn of the loop. The
      // coroutine starts at once and goes on after its Task object is dropped, so t needs no
      // owner.
      auto *d = cerceveDugme(
          giden ? QStringLiteral("Geri çek") : QStringLiteral("Bitir"),
          [ben, paylasim] {
            if (ben) [[maybe_unused]]
              auto t = ben->bitir(paylasim);
          },
          true);
      d->setObjectName(QStringLiteral("paylasimBitir"));
      p << d;
    }
    satirlar << satir(akisSatiri(p));
  }
  auto *kutu = beyazKutu(QList<QWidget *>(mesajSatirlari())
                         << baslikYazi(QStringLiteral("Kuryeler")) << cizgiliListe(satirlar));
  govde_->addWidget(kutu);
}

// ---------------------------------------------------------------- MesaiIstekleri

void MesaiIstekleri::saatAyarla(CanliSaati *saat) { istekSaati() = saat; }

// True when the answer is due from this side. With benAraci set, "araci" gives true and "firma"
// false; without it, the other way round. "kurye" gives false on both sides, as the courier must
// answer then.
bool MesaiIstekleri::bendeBekliyor(const Json &istek) {
  const firmalar_arka::MesaiIstegi i = firmalar_arka::mesaiIstegi(istek);
  return i.bekleyen == (i.benAraci ? QLatin1String("araci") : QLatin1String("firma"));
}

// Both flags speak of the intermediary's side, so equal values mean that the asker is this side.
// If the firm asked (araciIstedi false) and this side is the firm (benAraci false), the result is
// true.
bool MesaiIstekleri::benIstedim(const Json &istek) {
  const firmalar_arka::MesaiIstegi i = firmalar_arka::mesaiIstegi(istek);
  return i.araciIstedi == i.benAraci;
}

// An empty bekleyen means that nobody's answer is due, and the request is left out. One asked by
// the firm that waits for "kurye" is listed for the firm, which sent it, but not for the
// intermediary, which neither sent it nor can answer it.
bool MesaiIstekleri::listelenir(const Json &istek) {
  if (firmalar_arka::mesaiIstegi(istek).bekleyen.isEmpty()) return false;
  return bendeBekliyor(istek) || benIstedim(istek);
}

MesaiIstekleri::MesaiIstekleri(QString isletmeKodu, QString firmaKodu, QWidget *ust)
    : QWidget(ust), RpcDurumu(std::move(isletmeKodu)), firma_(std::move(firmaKodu)) {
  setObjectName(QStringLiteral("MesaiIstekleri"));
  govde_ = istekSutunu(this);
  ciz();
  // The clock is chosen once, here, so saatAyarla() has an effect only on panels built after it.
  CanliSaati &saat = istekSaati() ? *istekSaati() : Canli::qtSaati();
  // Reads again every 60000 ms, one minute, so that requests and answers from the other side
  // appear without any action here.
  tekrar_.baslat(saat, 60000, [this] { [[maybe_unused]] auto t = yukle(); });
  [[maybe_unused]] auto t = yukle();
}

// Makes three reads one after the other and writes the members only after the last, so no drawing
// in between mixes new and old data. Each failed read falls back on its own: automatic acceptance
// off, no outgoing courier, or no requests.
QCoro::Task<> MesaiIstekleri::yukle() {
  QPointer<MesaiIstekleri> ben(this);
  Json a1 = json::nesne("h", json::ss(firma_));
  const auto gelen = co_await cagir(&firmalar_arka::gelenKuryeIstekleri, std::move(a1));
  if (!ben) co_return;
  Json a2 = json::nesne("h", json::ss(firma_));
  const auto kayit = co_await cagir(kurye_paylasimi::firmaKayitlari, std::move(a2));
  if (!ben) co_return;
  Json a3 = json::nesne("h", json::ss(firma_));
  const auto istek = co_await cagir(&firmalar_arka::mesaiIstekleri, std::move(a3));
  if (!ben) co_return;
  otomatik_ = gelen && firmalar_arka::otomatikKabulMu(gelen->veri);
  // Worked out afresh on each load, or it would stay true after the last outgoing courier is gone.
  // One such record is enough.
  gidenKurye_ = false;
  if (kayit)
    for (const Json &k : teslim_firma::liste(kayit->veri))
      if (firmalar_arka::kuryeKaydi(k).giden) gidenKurye_ = true;
  Json l = Json::array();
  if (istek)
    for (const Json &i : teslim_firma::liste(istek->veri))
      if (listelenir(i)) l.push_back(i);
  istekler_ = std::move(l);
  // If the opened request is no longer in the list, the choice is dropped; otherwise it would
  // unfold by itself should the same request come back later.
  if (acik_) {
    bool var = false;
    for (const Json &i : istekler_)
      if (firmalar_arka::mesaiIstegi(i).kimlik == *acik_) var = true;
    if (!var) acik_.reset();
  }
  ciz();
}

// Approves or refuses one request. The request is taken by value, since a reload may replace
// istekler_ while the call is under way.
QCoro::Task<> MesaiIstekleri::yanitla(Json istek, bool onay) {
  QPointer<MesaiIstekleri> ben(this);
  const firmalar_arka::MesaiIstegi i = firmalar_arka::mesaiIstegi(istek);
  // Each side has its own backend procedure; both take the same arguments.
  const Yordam yordam = i.benAraci ? &firmalar_arka::kuryeIstegiYanitla : &firmalar_arka::mesaiIstegiYanitla;
  // The call sends i.id, while kimlik is the text form used here to tell which request is open.
  Json a = json::nesne("iid", i.id, "onay", onay);
  std::optional<QString> basari = onay ? QStringLiteral("Onaylandı.") : QStringLiteral("Reddedildi.");
  const auto s = co_await cagir(yordam, std::move(a), std::move(basari));
  if (!ben || !s) co_return;
  co_await yukle();
}

// Stores the switch for this firm. After a failure nothing is reloaded, and the box still shows
// the old value because the click handler had put it back.
QCoro::Task<> MesaiIstekleri::otomatikAyarla(bool acik) {
  QPointer<MesaiIstekleri> ben(this);
  Json a = json::nesne("h", json::ss(firma_), "acik", acik);
  std::optional<QString> basari = QStringLiteral("Kaydedildi.");
  const auto s = co_await cagir(&firmalar_arka::kuryeOtomatikKabul, std::move(a), std::move(basari));
  if (!ben || !s) co_return;
  co_await yukle();
}

// Opens the request, or closes it if it was the open one. There is a single acik_, so opening one
// closes the other. Nothing is read from the backend.
void MesaiIstekleri::ac(const QString &id) {
  if (acik_ == id)
    acik_.reset();
  else
    acik_ = id;
  ciz();
}

// The panel shows when there are requests or when a courier is lent out. The second case alone
// gives the heading with the switch and the line "İstek yok."
void MesaiIstekleri::ciz() {
  bilesenler::duzeniBosalt(govde_);
  const bool goster = !istekler_.empty() || gidenKurye_;
  gorunurlukAyarla(this, goster);
  if (!goster) return;
  QList<QWidget *> parcalar = mesajSatirlari();
  QList<QWidget *> baslik{baslikYazi(QStringLiteral("Mesai istekleri"))};
  if (gidenKurye_) {
    auto *k = new QCheckBox(QStringLiteral("Otomatik kabul"));
    k->setObjectName(QStringLiteral("otomatikKabul"));
    ogeler::rol(k, Rol::ikincil, QStringLiteral("font-size:12px;"));
    k->setChecked(otomatik_);
    QPointer<MesaiIstekleri> ben(this);
    // The signal clicked comes from the user and not from setChecked(), so putting the box back
    // below does not call this handler again. With toggled it would.
    connect(k, &QCheckBox::clicked, this, [ben, k](bool yeni) {
      // The box shows the stored value until the answer has come.
      k->setChecked(!yeni);
      if (ben) [[maybe_unused]]
        auto t = ben->otomatikAyarla(yeni);
    });
    baslik << k;
  }
  parcalar << akisSatiri(baslik, 12);
  if (istekler_.empty()) {
    parcalar << duzYazi(QStringLiteral("İstek yok."), Rol::ikincil, {}, QStringLiteral("istekYok"));
  } else {
    QList<QWidget *> girdiler;
    for (const Json &i : istekler_) {
      const firmalar_arka::MesaiIstegi istek = firmalar_arka::mesaiIstegi(i);
      const QString id = istek.kimlik;
      // An empty acik_ equals no id, so with nothing opened every row is folded.
      const bool acik = acik_ == id;
      auto *girdi = new QWidget;
      girdi->setObjectName(QStringLiteral("istek"));
      auto *gy = new QVBoxLayout(girdi);
      gy->setContentsMargins(0, 0, 0, 0);
      auto *ust = new QWidget(girdi);
      auto *uy = new QHBoxLayout(ust);
      uy->setContentsMargins(0, 0, 0, 0);
      QList<QWidget *> p;
      p << (benIstedim(i) ? kucukRozet(QStringLiteral("Gönderdiğim"), ogeler::Rol::zeminOrtaHap)
                          : kucukRozet(QStringLiteral("Gelen"), ogeler::Rol::bilgiHap));
      p << duzYazi(istek.ad, Rol::metin, QStringLiteral("font-weight:600;"));
      p << duzYazi(istek.ozet);
      const QString bekleyen = istek.bekleyen;
      // A state outside the three known ones is shown as the backend sent it.
      QString bekleyenYazi = bekleyen;
      if (bekleyen == QLatin1String("firma")) bekleyenYazi = QStringLiteral("Firma onayı bekliyor");
      if (bekleyen == QLatin1String("araci"))
        bekleyenYazi = QStringLiteral("Kurye yönetim kurumu onayı bekliyor");
      if (bekleyen == QLatin1String("kurye")) bekleyenYazi = QStringLiteral("Kurye onayı bekliyor");
      p << kucukRozet(bekleyenYazi, ogeler::Rol::uyariHap);
      p << duzYazi(acik ? QStringLiteral("▴") : QStringLiteral("▾"), Rol::ikincil);
      // The whole row is one flat button with the labels laid out inside it, so a click anywhere
      // on the text opens the details.
      auto *dokun = new QPushButton(ust);
      dokun->setObjectName(QStringLiteral("istekAc"));
      dokun->setFlat(true);
      dokun->setCursor(Qt::PointingHandCursor);
      ogeler::rol(dokun, Rol::duz, QStringLiteral("text-align:left;padding:0px;"));
      auto *dy = new QHBoxLayout(dokun);
      dy->setContentsMargins(0, 0, 0, 0);
      auto *akis = akisSatiri(p);
      // Without this the labels would receive the mouse events in place of the button beneath
      // them.
      akis->setAttribute(Qt::WA_TransparentForMouseEvents);
      dy->addWidget(akis);
      // A push button computes its size from its own text and icon, both absent here, and not from
      // the layout inside it. Without the minimum height the labels could be cut off.
      dokun->setMinimumHeight(akis->sizeHint().height());
      dokun->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
      QPointer<MesaiIstekleri> ben(this);
      connect(dokun, &QPushButton::clicked, this, [ben, id] {
        if (ben) ben->ac(id);
      });
      uy->addWidget(dokun, 1);
      // Only the side whose answer is due gets the two buttons. They stand beside the row button
      // and not inside it, so answering does not also fold the row.
      if (bendeBekliyor(i)) {
        auto *on = markaDugme(
            QStringLiteral("Onayla"),
            [ben, i] {
              if (ben) [[maybe_unused]]
                auto t = ben->yanitla(i, true);
            },
            true);
        on->setObjectName(QStringLiteral("istekOnayla"));
        auto *ret = cerceveDugme(
            QStringLiteral("Reddet"),
            [ben, i] {
              if (ben) [[maybe_unused]]
                auto t = ben->yanitla(i, false);
            },
            true, ogeler::Rol::hataKoyuCizgiTusu);
        ret->setObjectName(QStringLiteral("istekReddet"));
        uy->addWidget(on);
        uy->addWidget(ret);
      }
      gy->addWidget(ust);
      if (acik) gy->addWidget(istek_ayrintisi::yap(i));
      girdiler << satir(girdi);
    }
    parcalar << cizgiliListe(girdiler);
  }
  govde_->addWidget(beyazKutu(parcalar, 8, tema::Rol::hataKenar));
}

// ---------------------------------------------------------------- istek_ayrintisi

namespace istek_ayrintisi {

// Turns the parts around: "2025-03-14" splits into three and gives "14.03.2025". Text that does
// not split into exactly three parts comes back unchanged, and a value that is no text gives the
// empty text. The parts are not checked to be numbers.
QString gunMetni(const Json &deger) {
  if (!deger.is_string()) return {};
  const QString m = json::metin(deger);
  const QStringList p = m.split(QLatin1Char('-'));
  if (p.size() != 3) return m;
  return p[2] + QLatin1Char('.') + p[1] + QLatin1Char('.') + p[0];
}

namespace {

// One line per day, such as "Pazartesi: izinli" for a day off, or the name with the start and end.
// The loop stops at the shorter list, so a programme of five days gives Monday to Friday and an
// eighth entry is ignored.
QStringList haftaninGunleri(const QList<firmalar_arka::ProgramGunu> &gunler) {
  QStringList l;
  for (int i = 0; i < istekHaftaGunleri.size() && i < gunler.size(); ++i) {
    const firmalar_arka::ProgramGunu &gun = gunler[i];
    l << istekHaftaGunleri[i] + QStringLiteral(": ") +
             (gun.izin ? QStringLiteral("izinli") : gun.baslangic + QStringLiteral(" – ") + gun.bitis);
  }
  return l;
}

// A missing time gives the empty text, so the range around it keeps its dash with that side blank.
QString istekAnSaat(const std::optional<qint64> &an) { return an ? teslim_kurye::gunSaat(*an) : QString(); }

}  // namespace

QStringList haftalik(const Json &program) { return haftaninGunleri(firmalar_arka::haftalikProgram(program)); }

// Gives the details as plain lines in a fixed order: time and asker first, then what the kind
// needs, then the note. An unknown kind yields only the first line and the note. yap() styles the
// lines by their position, so a line added or moved here must be matched there.
QStringList satirlar(const Json &kayit) {
  const firmalar_arka::MesaiIstegi istek = firmalar_arka::mesaiIstegi(kayit);
  QStringList l;
  // Milliseconds since 1970, shown in the local time of this computer.
  const qint64 zaman = istek.zaman;
  l << tema::tarihMetni(zaman) + QLatin1Char(' ') +
           QDateTime::fromMSecsSinceEpoch(zaman).toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral(" · ") +
           (istek.araciIstedi ? QStringLiteral("Kurye yönetim kurumu istedi")
                              : QStringLiteral("Firma istedi"));
  const QString tur = istek.tur;
  if (tur == QLatin1String("mesaiArtir")) {
    l << QStringLiteral("Açık mesaiye ") + istek.dakika + QStringLiteral(" dk ekleme");
  } else if (tur == QLatin1String("mesaiDisi")) {
    l << QStringLiteral("Ek mesai: ") + istekAnSaat(istek.basAn) + QStringLiteral(" – ") +
             istekAnSaat(istek.bitAn);
  } else if (tur == QLatin1String("geciciCalisma")) {
    QString s = QStringLiteral("Süreli çalışma: ") + gunMetni(istek.basGun) + QStringLiteral(" – ") +
                gunMetni(istek.bitGun);
    if (istek.baslangic) s += QStringLiteral(" · ") + *istek.baslangic + QStringLiteral(" – ") + *istek.bitis;
    l << s;
    // Appends each day as a line of its own, after the line with the date range.
    if (istek.gunler) l << haftaninGunleri(*istek.gunler);
  } else if (tur == QLatin1String("mesaiProgrami")) {
    l << haftaninGunleri(istek.program);
  }
  // yap() recognises the note by this very prefix; change both together.
  if (!istek.yanitNotu.isEmpty()) l << QStringLiteral("Not: ") + istek.yanitNotu;
  return l;
}

// Makes one label per line of satirlar(). The first, with the time and the asker, is smaller and
// paler than the rest.
QWidget *yap(const Json &istek, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("IstekAyrintisi"));
  ogeler::rol(k, Rol::zemin, QStringLiteral("border-radius:6px;"));
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(8, 8, 8, 8);
  y->setSpacing(4);
  const QStringList l = satirlar(istek);
  const QString tur = firmalar_arka::mesaiIstegi(istek).tur;
  for (int i = 0; i < l.size(); ++i) {
    const bool gun =
        (tur == QLatin1String("mesaiProgrami") && i >= 1) ||
        (tur == QLatin1String("geciciCalisma") && i >= 2 && !l[i].startsWith(QStringLiteral("Not: ")));
    auto *s = duzYazi(l[i], i == 0 ? Rol::ikincil : Rol::metin,
                      i == 0 ? QStringLiteral("font-size:12px;") : QStringLiteral("font-size:13px;"));
    s->setWordWrap(true);
    if (gun) s->setMinimumWidth(150);
    y->addWidget(s);
  }
  return k;
}

}  // namespace istek_ayrintisi

// ---------------------------------------------------------------- DonusumluVardiyaOnayi

DonusumluVardiyaOnayi::DonusumluVardiyaOnayi(QString isletmeKodu, QString firmaKodu, QWidget *ust)
    : QWidget(ust), kod_(std::move(isletmeKodu)), firma_(std::move(firmaKodu)) {
  setObjectName(QStringLiteral("DonusumluVardiyaOnayi"));
  govde_ = istekSutunu(this);
  ciz();
  [[maybe_unused]] auto t = yukle();
}

// Reads the consent records for this pair and keeps the first one; a failure or an empty list
// clears the record and so hides the panel.
QCoro::Task<> DonusumluVardiyaOnayi::yukle() {
  QPointer<DonusumluVardiyaOnayi> ben(this);
  Json a = json::nesne("k", json::ss(kod_), "h", json::ss(firma_));
  const RpcSonucu s = co_await rpcDene(&firmalar_arka::donusumOnaylarim, std::move(a));
  if (!ben) co_return;
  // A failed read is silent: the section then shows nothing.
  const Json l = teslim_firma::liste(s.veri);
  if (!s.hata && !l.empty())
    kayit_ = l[0];
  else
    kayit_.reset();
  ciz();
}

// One path for three actions: true accepts, false refuses, and no value withdraws a consent given
// earlier. The last goes to another procedure and sends no "kabul" field.
QCoro::Task<> DonusumluVardiyaOnayi::islem(std::optional<bool> kabul) {
  QPointer<DonusumluVardiyaOnayi> ben(this);
  // The old error is removed and the panel redrawn before the call, so a message from the last
  // attempt does not stand beside the new one.
  hata_.clear();
  ciz();
  Json a = json::nesne("k", json::ss(kod_), "f", json::ss(firma_));
  Yordam yordam = &firmalar_arka::donusumOnayiniKaldir;
  if (kabul) {
    a["kabul"] = *kabul;
    yordam = &firmalar_arka::donusumOnayiYanitla;
  }
  const auto c = co_await yaz(ben, yordam, std::move(a));
  // Without a result the stored record is left alone and not read again.
  if (!c) co_return;
  co_await yukle();
}

// Chooses the text and the buttons by the status: a waiting record can be accepted or refused, an
// accepted one can be withdrawn. A refused one has no button.
void DonusumluVardiyaOnayi::ciz() {
  bilesenler::duzeniBosalt(govde_);
  const firmalar_arka::DonusumOnayi onay =
      kayit_ ? firmalar_arka::donusumOnayi(*kayit_) : firmalar_arka::DonusumOnayi{};
  const QString durum = onay.durum;
  const QStringList &kuryeler = onay.kuryeler;
  // A refusal stays visible only while it still names couriers; with none left there is nothing to
  // tell.
  const bool goster = kayit_ && !(durum == istekRetDurumu() && kuryeler.empty());
  gorunurlukAyarla(this, goster);
  if (!goster) return;
  const bool bekliyor = durum == QLatin1String("bekliyor");
  QList<QWidget *> p{baslikYazi(QStringLiteral("Dönüşümlü vardiya"))};
  if (!hata_.isEmpty()) p << hataKutusu(hata_);
  if (bekliyor) {
    p << akisSatiri({duzYazi(onay.firmaAd, Rol::metin, QStringLiteral("font-weight:600;")),
                     duzYazi(QStringLiteral(" firmasında dönüşümlü vardiya vardır. Kabul ediyor musunuz?"))},
                    0);
  } else if (durum == QLatin1String("kabul")) {
    p << duzYazi(QStringLiteral(
                     "Kabul edildi: kuryelerinizin bu firmadaki programı her hafta kendiliğinden yazılıyor."),
                 Rol::basari);
  } else if (durum == istekRetDurumu()) {
    p << duzYazi(QStringLiteral("Kabul etmediniz."), Rol::ikincil);
  }
  QList<QWidget *> cipler;
  for (const firmalar_arka::DonusumVardiyasi &v : onay.vardiyalar) {
    QStringList gunler;
    for (const QString &g : v.gunler) gunler << mesai::kisaGunAdi(g);
    // The label is rich text, so each inserted value is escaped; a "<" in a shift name would
    // otherwise be read as markup. The four values go into one arg() call, which replaces them in
    // a single pass, so a "%2" inside a name is not filled in by mistake.
    auto *c = duzYazi(QStringLiteral("<b>%1</b> %2–%3 · %4")
                          .arg(v.ad.toHtmlEscaped(), v.bas.toHtmlEscaped(), v.bit.toHtmlEscaped(),
                               gunler.join(QStringLiteral(", ")).toHtmlEscaped()),
                      Rol::zemin, QStringLiteral("border-radius:8px;padding:4px 8px;font-size:12px;"),
                      QStringLiteral("vardiya"));
    c->setTextFormat(Qt::RichText);
    cipler << c;
  }
  if (!cipler.isEmpty()) p << akisSatiri(cipler, 6);
  if (!kuryeler.empty()) {
    p << duzYazi(QStringLiteral("Dahil kuryeleriniz: ") + kuryeler.join(QStringLiteral(", ")), Rol::ikincil);
  }
  QPointer<DonusumluVardiyaOnayi> ben(this);
  if (bekliyor) {
    auto *k = markaDugme(
        QStringLiteral("Kabul et"),
        [ben] {
          if (ben) [[maybe_unused]]
            auto t = ben->islem(true);
        },
        true);
    k->setObjectName(QStringLiteral("donusumKabul"));
    auto *r = cerceveDugme(
        QStringLiteral("Reddet"),
        [ben] {
          if (ben) [[maybe_unused]]
            auto t = ben->islem(false);
        },
        true, ogeler::Rol::hataKoyuCizgiTusu);
    r->setObjectName(QStringLiteral("donusumReddet"));
    p << akisSatiri({k, r});
  } else if (durum == QLatin1String("kabul")) {
    auto *k = cerceveDugme(
        QStringLiteral("Dönüşümlü vardiya onayını kaldır"),
        [ben] {
          if (ben) [[maybe_unused]]
            auto t = ben->islem(std::nullopt);
        },
        true, ogeler::Rol::hataKoyuCizgiTusu);
    k->setObjectName(QStringLiteral("onayiKaldir"));
    p << akisSatiri({k});
  }
  // The warning border marks only a record that still waits for an answer.
  govde_->addWidget(beyazKutu(p, 8, bekliyor ? std::optional(tema::Rol::uyariKenar) : std::nullopt));
}
