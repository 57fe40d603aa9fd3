/*
 * Draws a business's shared pool screen: its memberships, invitations and requests, and the nearby
 * pools it can ask to join. yukle reads the pools into veri_ and then starts the side reads that
 * add courier badges, border request counts and overlap ratios, as far as the loaded data calls
 * for them. Answers and filter changes go through guncelle, which redraws the main view and then
 * the open windows. Writes run through calistirIle, which shows the outcome and loads again. The
 * windows are OrtakHavuzPenceresi dialogs, which rebuild their content on a redraw but keep their
 * keyed widgets alive.
 */
#include "ortak/teslim/teslim_ortak_havuz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <variant>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_alan_arama.h"
#include "ortak/teslim/teslim_ortak.h"
#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "ortak/teslim/teslim_ortak_havuz_ekleri.h"
#include "veri/isletme_kayitlari.h"
#include "veri/ortak_havuz.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using namespace teslim_ortak_havuz;
using ogeler::Rol;

namespace teslim_ortak_havuz {

// Reads a typed limit. Blank text gives null, meaning nothing was entered, and a decimal comma
// becomes a dot because sayi gives null for a comma: " 2,5 " ends as 2.5.
Json Sart::s(const QString &metin) {
  const QString t = metin.trimmed();
  if (t.isEmpty()) return Json();
  QString n = t;
  n.replace(QLatin1Char(','), QLatin1Char('.'));
  return teslim_ortak::sayi(Json(json::ss(n)));
}

// `turler` goes out as a list even when no choice was made, so an unset choice and an empty one
// look the same to the receiver. kuralYazisi words an empty list as open to businesses of every
// kind.
Json Sart::kurallar() const {
  Json k = Json::object();
  Json l = Json::array();
  if (turler)
    for (const QString &t : *turler) l.push_back(json::ss(t));
  k["turler"] = l;
  k["paket"] = json::ss(paket);
  k["firmaSiniri"] = s(firmaSiniri);
  k["kuryeSiniri"] = s(kuryeSiniri);
  return k;
}

// A missing or unknown profile counts as "kargo", and retSebebi then turns such a business away
// from "siparis" pools.
QString profilKategorisi(const std::optional<QString> &profil) {
  if (profil && (*profil == QLatin1String("restoran") || *profil == QLatin1String("market")))
    return QStringLiteral("siparis");
  return QStringLiteral("kargo");
}

QString kategoriAdi(const QString &kategori) {
  if (kategori == QLatin1String("siparis")) return QStringLiteral("Restoran / market");
  if (kategori == QLatin1String("kargo")) return QStringLiteral("Kargo");
  return kategori;
}

namespace {
// An unknown value gives an empty text, which kuralYazisi removes before joining, so no stray " ·
// " is left in the line.
QString paketAdi(const QString &p) {
  if (p == QLatin1String("mecburi")) return QStringLiteral("Bütün paketler mecburi havuza girer");
  if (p == QLatin1String("secmeli")) return QStringLiteral("İşletme seçtiği paketleri havuza atar");
  if (p == QLatin1String("serbest")) return QStringLiteral("Her işletme kendi seçer");
  return {};
}
}  // namespace

// Words a pool's rules as one line. A missing package rule reads as "serbest", and the limits are
// added when the firm limit is a number above 0: with the limit texts "10" and "20" the line ends
// in "en çok 10 işletme, 20 kurye".
QString kuralYazisi(const ortak_havuz::HavuzKurali &k) {
  QStringList parcalar;
  if (!k.turler.isEmpty()) {
    // Without display names the raw kind codes are listed.
    parcalar << QStringLiteral("Yalnız: ") + k.turAdlari.value_or(k.turler).join(QStringLiteral(", "));
  } else {
    parcalar << QStringLiteral("Her türden işletme");
  }
  parcalar << paketAdi(k.paket.value_or(QStringLiteral("serbest")));
  if (k.firmaSiniri.is_number() && k.firmaSiniri.get<double>() > 0)
    parcalar << QStringLiteral("en çok ") + k.firmaSiniriMetni + QStringLiteral(" işletme, ") +
                    k.kuryeSiniriMetni + QStringLiteral(" kurye");
  parcalar.removeAll(QString());
  return parcalar.join(QStringLiteral(" · "));
}

// No setting, no mode and the mode "tumu" read the same: all packages go to the shared pool.
// Another mode lists its conditions in turn, so dk "10" with uzakKm 3.5 and no `dolu` gives "Önce
// kendi kuryeleri · 10 dk içinde almazsa havuza · 3,5 km'den uzaklar kendi kuryesinde".
QString ayarOzeti(const std::optional<ortak_havuz::IstekOzeti> &istek) {
  if (istek && istek->mod && *istek->mod != QLatin1String("tumu")) {
    QStringList p{QStringLiteral("Önce kendi kuryeleri")};
    if (istek->dolu) p << QStringLiteral("hepsi doluysa havuza");
    if (istek->dk) p << *istek->dk + QStringLiteral(" dk içinde almazsa havuza");
    if (!istek->uzakKm.is_null())
      p << kmYazisi(istek->uzakKm) + QStringLiteral(" km'den uzaklar kendi kuryesinde");
    return p.join(QStringLiteral(" · "));
  }
  QString s = QStringLiteral("Tüm paketler ortak havuza");
  if (istek && !istek->uzakKm.is_null())
    s += QStringLiteral(" · ") + kmYazisi(istek->uzakKm) + QStringLiteral(" km'den uzaklar kendi kuryesinde");
  return s;
}

long long yuzde(double oran) { return json::enYakinTam(oran * 100).value_or(0); }

// Goes through sayi first, so a distance sent as text reads like one sent as a number. 0.6 becomes
// "0,6" and the decimal 12.0 becomes "12,0"; a value that is no number gives an empty text, which
// yakinListesi leaves out of the row.
QString kmYazisi(const Json &km) {
  const Json n = teslim_ortak::sayi(km);
  if (!n.is_number()) return {};
  return teslim_ortak::yazi(n).replace(QLatin1Char('.'), QLatin1Char(','));
}

namespace {
// Without ratios, or for a pool the map answer did not contain, the overlap counts as 0, which
// keeps the pool below the 0.8 limit of "uyan".
double oranOf(const ortak_havuz::YakinHavuz &havuz, const std::map<QString, double> *oranlar) {
  if (!oranlar) return 0;
  const auto it = oranlar->find(havuz.havuz);
  return it == oranlar->end() ? 0 : it->second;
}
double sayiOf(const Json &n) { return n.is_number() ? n.get<double>() : 0; }
}  // namespace

// Decides whether a pool belongs under a filter chip; yakinKutusu counts with it and yakinListesi
// selects with it, so a chip's number matches its list. "bolgesiz" is counted with the inside
// pools and "konumsuz" with the outside ones. For "uyan" a ratio of 0.8 passes and 0.79 does not.
// An unknown key is compared with the place itself.
bool suzgecte(const QString &anahtar, const ortak_havuz::YakinHavuz &havuz,
              const std::map<QString, double> *oranlar) {
  const QString &yer = havuz.yer;
  if (anahtar == QLatin1String("hepsi")) return true;
  if (anahtar == QLatin1String("icinde"))
    return yer == QLatin1String("icinde") || yer == QLatin1String("bolgesiz");
  if (anahtar == QLatin1String("etki")) return yer == QLatin1String("etki");
  if (anahtar == QLatin1String("disinda"))
    return yer == QLatin1String("disinda") || yer == QLatin1String("konumsuz");
  if (anahtar == QLatin1String("uyan")) return oranOf(havuz, oranlar) >= 0.8;
  return yer == anahtar;
}

// The first reason that applies wins, so the place is told before the category, the kind and the
// limit. An empty text means the business can ask to join, and yakinListesi then shows the button
// in place of the reason. A pool without a category is not refused for its category.
QString retSebebi(const ortak_havuz::YakinHavuz &havuz, const QString &benimKategori) {
  const QString &yer = havuz.yer;
  if (yer == QLatin1String("disinda")) return QStringLiteral("Merkeziniz dışında");
  if (yer == QLatin1String("konumsuz")) return QStringLiteral("Merkez konumunuz yok");
  if (havuz.kategori && *havuz.kategori != benimKategori)
    return kategoriAdi(*havuz.kategori) + QStringLiteral(" havuzu; giremezsiniz");
  if (havuz.turUygunDegil) return QStringLiteral("İşletme türünüz giremez");
  const Json &fs = havuz.kural.firmaSiniri;
  // Reaching the limit is enough: 10 members with a limit of 10 is full. A member count that is no
  // number is taken as 0.
  if (fs.is_number() && sayiOf(havuz.uye) >= fs.get<double>()) return QStringLiteral("Havuz dolu");
  return {};
}

// An unknown place is shown as it came.
QString yerAdi(const QString &yer) {
  if (yer == QLatin1String("icinde")) return QStringLiteral("Merkezinizi içine alıyor");
  if (yer == QLatin1String("etki")) return QStringLiteral("Etki alanındasınız");
  if (yer == QLatin1String("disinda")) return QStringLiteral("Merkeziniz dışında");
  if (yer == QLatin1String("bolgesiz")) return QStringLiteral("Bölge çizilmemiş");
  if (yer == QLatin1String("konumsuz")) return QStringLiteral("Merkez konumunuz yok");
  return yer;
}

}  // namespace teslim_ortak_havuz

// ---------------------------------------------------------------- dialogs

OrtakHavuzPenceresi::OrtakHavuzPenceresi(QString tur, const QString &baslik, Icerik icerik, QWidget *ust)
    : QDialog(ust), tur_(std::move(tur)), icerik_(std::move(icerik)) {
  setObjectName(QStringLiteral("ortakHavuz_") + tur_);
  setWindowTitle(baslik);
  setModal(true);
  ogeler::rol(this, Rol::zemin);
  // as tall as its content, within the screen (the kit sizes it when shown)
  setMinimumWidth(760);
  auto *b = new QLabel(baslik);
  ogeler::rol(b, Rol::metin, QStringLiteral("font-size:18px;font-weight:600;"));
  const teslim_ortak_havuz::Cerceve c =
      teslim_ortak_havuz::pencereCercevesi(this, b, QStringLiteral("Kapat"), 16);
  QScrollArea *kaydir = c.kaydir;
  QWidget *ic = c.ic;
  QVBoxLayout *d = c.duzen;
  // The changing content has a widget of its own, so yenile can empty duzen_ while the scroll area
  // and the stretch below it stay.
  govde_ = new QWidget(ic);
  duzen_ = new QVBoxLayout(govde_);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(16);
  d->addWidget(govde_);
  d->addStretch(1);
  kaydir->setWidget(ic);
  // A hidden parking place for kept widgets between two contents. It must exist before the first
  // yenile, which compares the parents of kept widgets with it.
  siginak_ = new QWidget(this);
  siginak_->hide();
  yenile();
}

// Rebuilds the content in three steps: kept widgets move to siginak_, the layout is emptied and
// filled again by icerik_, and kept widgets that this round did not ask for are removed. The move
// has to come first, because a kept widget left in the layout would be cleared away with the old
// content.
void OrtakHavuzPenceresi::yenile() {
  for (auto &[a, w] : kalici_)
    if (w) {
      w->hide();
      // Changing the parent leaves a widget hidden, so the last step shows it again once the new
      // content has given it another parent. One that was asked for but not placed stays here
      // unseen.
      w->setParent(siginak_);
    }
  // Starts empty in each round; kalici marks the keys that icerik_ asks for again.
  kullanilan_.clear();
  bilesenler::duzeniBosalt(duzen_);
  if (icerik_) icerik_(this, duzen_);
  for (auto it = kalici_.begin(); it != kalici_.end();) {
    if (!kullanilan_.count(it->first) || !it->second) {
      if (it->second) bilesenler::cikarSonraSil(it->second);
      // erase returns the next entry. The loop header has no step of its own, because stepping
      // from an erased iterator would be invalid.
      it = kalici_.erase(it);
    } else {
      // placed again by the new content
      if (it->second->parentWidget() && it->second->parentWidget() != siginak_) it->second->show();
      ++it;
    }
  }
}

// Gives back the same widget for a key on later redraws, so text typed in it survives; `yap` runs
// when no living widget has the key. The new widget has no parent, so the content must put it into
// its layout, and must do so again in each round.
QWidget *OrtakHavuzPenceresi::kalici(const QString &anahtar, const std::function<QWidget *(QWidget *)> &yap) {
  kullanilan_[anahtar] = true;
  auto it = kalici_.find(anahtar);
  if (it != kalici_.end() && it->second) return it->second;
  QWidget *w = yap(nullptr);
  kalici_[anahtar] = w;
  return w;
}

// ---------------------------------------------------------------- the screen

TeslimFirmaOrtakHavuzu::TeslimFirmaOrtakHavuzu(QString kod, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("TeslimFirmaOrtakHavuzu"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  // Drawn before the reads start, so the reading state is there from the beginning. The two reads
  // run side by side and can finish in either order.
  ciz();
  bilesenler::arkada(katalogOku(), this);
  bilesenler::arkada(yukle(), this);
}

// The windows are children of the top-level window, not of this widget, so they would outlive it
// if they were not deleted here. Disconnecting first keeps the finished handler out: it would
// change pencereler_ during this walk and draw on a screen that is being destroyed.
TeslimFirmaOrtakHavuzu::~TeslimFirmaOrtakHavuzu() {
  for (auto &[t, p] : pencereler_)
    if (p) {
      p->disconnect(this);
      delete p.data();
    }
}

// An entry can hold an empty pointer once its window is gone, so callers must expect null both for
// that and for a missing entry.
OrtakHavuzPenceresi *TeslimFirmaOrtakHavuzu::pencere(const QString &tur) const {
  const auto it = pencereler_.find(tur);
  return it == pencereler_.end() ? nullptr : it->second.data();
}

// A copy, so the caller's list stays whole when a later load replaces veri_.
std::vector<ortak_havuz::Uyelik> TeslimFirmaOrtakHavuzu::uyelikler() const {
  if (!veri_) return {};
  return std::vector<ortak_havuz::Uyelik>(veri_->uyelikler.begin(), veri_->uyelikler.end());
}

QString TeslimFirmaOrtakHavuzu::benimKategori() const {
  return profilKategorisi(veri_ ? veri_->profil : std::nullopt);
}

// Applies the change, then redraws the main view and the open windows from the new state. The
// content builders run inside the loop over pencereler_, so they must not open or close a window
// themselves: that would change the map while it is being walked.
void TeslimFirmaOrtakHavuzu::guncelle(const std::function<void()> &degisiklik) {
  if (degisiklik) degisiklik();
  ++sayac_;
  ciz();
  for (auto &[t, p] : pencereler_)
    if (p) p->yenile();
}

QCoro::Task<> TeslimFirmaOrtakHavuzu::katalogOku() {
  // The screen can be destroyed while the read is waiting. `ben` turns null then, so it is checked
  // after the wait and before a member is touched; the other coroutines here follow the same rule.
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  QList<ortak_havuz::IsProfili> c;
  try {
    c = co_await ortak_havuz::isProfilleriOku();
  } catch (...) {  // the catalogue only offers kinds to choose; without it none are offered
    co_return;
  }
  if (!ben) co_return;
  guncelle([&] { katalog_ = std::vector<ortak_havuz::IsProfili>(c.begin(), c.end()); });
}

// Shows the pools as soon as they arrive, closes windows whose subject is gone, then starts the
// side reads. Those run in the background and redraw on their own, so a slow one holds nothing up.
// The general pool is awaited here, and read just for a business with no membership entries at
// all.
QCoro::Task<> TeslimFirmaOrtakHavuzu::yukle() {
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  const QString kod = kod_;
  ortak_havuz::Havuzlarim c;
  try {
    c = co_await ortak_havuz::havuzlarimOku(kod);
  } catch (...) {
    // A failed or unreadable read keeps the pools shown before under its text.
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    guncelle([&] { hata_ = m; });
    co_return;
  }
  if (!ben) co_return;
  guncelle([&] { veri_ = std::move(c); });
  const std::vector<ortak_havuz::Uyelik> u = uyelikler();
  const auto herhangi = [&](auto kosul) { return std::any_of(u.begin(), u.end(), kosul); };
  // The windows were drawn with the new data a moment ago and are now checked against it. "duzen"
  // needs a pool that the business founded and, with a draft, one that kurulanUyelik still finds;
  // "disli" needs its pool to be a full membership. A business that has left a pool thus loses
  // that pool's card after the reload.
  if (!herhangi([](const ortak_havuz::Uyelik &m) { return m.sahip; })) pencereKapat(QStringLiteral("duzen"));
  if (duzenSart_ && !kurulanUyelik(duzenKod_)) pencereKapat(QStringLiteral("duzen"));
  if (!kartKod_.isEmpty() && !herhangi([&](const ortak_havuz::Uyelik &m) {
        return m.havuz == kartKod_ && m.durum == QLatin1String("uye");
      }))
    pencereKapat(QStringLiteral("disli"));
  const teslim_havuz_alan::Cokgen alan = teslim_havuz_alan::koselereCevir(veri_->calismaAlani);
  const Json &us = veri_->uyelikSayisi;
  // Fewer than three corners enclose no area, so there would be nothing to compare the pools with.
  if (alan.size() >= 3 && (us.is_number() ? us.get<double>() : 0) < 5)
    bilesenler::arkada(haritalariOku(alan), this);
  if (herhangi([](const ortak_havuz::Uyelik &m) { return m.sahip; }))
    bilesenler::arkada(sinirSayisiOku(), this);
  if (herhangi([](const ortak_havuz::Uyelik &m) { return m.durum == QLatin1String("uye"); }))
    bilesenler::arkada(kuryeDurumuOku(), this);
  std::optional<ortak_havuz::GenelHavuz> genel;
  if (u.empty()) {
    try {
      genel = co_await ortak_havuz::genelHavuzOku(kod);
    } catch (...) {  // the general pool state only decorates the screen
    }
    if (!ben) co_return;
  }
  // Also runs when the general pool was not read or its read failed: genel_ then becomes empty, so
  // the state of an earlier load does not linger on the screen.
  guncelle([&] { genel_ = genel; });
}

QCoro::Task<> TeslimFirmaOrtakHavuzu::haritalariOku(teslim_havuz_alan::Cokgen alan) {
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  Json c;
  try {
    c = co_await ortak_havuz::haritalar(kod_);
  } catch (...) {  // the overlap ratios only add a filter; without them it is not offered
    co_return;
  }
  if (!ben || !c.is_array()) co_return;
  guncelle([&] {
    // Filled just while still unset. alanSonucu sets both the area and the ratios, so an area the
    // user drew while this read was waiting is not replaced by the business's own borders, and
    // later loads keep the user's result too.
    if (!aramaAlani_) {
      aramaAlani_ = alan;
      kendiSinirim_ = true;
    }
    if (!oranlar_) {
      std::map<QString, double> o;
      for (const ortak_havuz::HaritaHavuzu &h : ortak_havuz::haritaHavuzlari(c)) {
        // A pool can have several regions; they are handed over together and give one ratio under
        // the pool's code.
        std::vector<teslim_havuz_alan::Cokgen> bolgeler;
        for (const ortak_havuz::HaritaBolgesi &b : h.bolgeler)
          bolgeler.push_back(teslim_havuz_alan::koselereCevir(b.cizgi));
        o[h.kod] = teslim_havuz_alan::ortusmeOrani(alan, bolgeler);
      }
      oranlar_ = std::move(o);
    }
  });
}

QCoro::Task<> TeslimFirmaOrtakHavuzu::sinirSayisiOku() {
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  int n = 0;
  try {
    n = co_await ortak_havuz::sinirTalepSayisiOku(kod_);
  } catch (...) {  // the count only adds a tag
    co_return;
  }
  if (!ben) co_return;
  guncelle([&] { sinirIstekSayisi_ = n; });
}

QCoro::Task<> TeslimFirmaOrtakHavuzu::kuryeDurumuOku() {
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  QHash<QString, ortak_havuz::KuryeDurumu> c;
  try {
    c = co_await ortak_havuz::kuryeDurumlariOku(kod_);
  } catch (...) {  // the courier badges only decorate the rows
    co_return;
  }
  if (!ben) co_return;
  // Replaces the whole table, so a pool missing from the new answer loses its badge.
  guncelle([&] { kuryeDurumlari_ = std::move(c); });
}

QCoro::Task<bool> TeslimFirmaOrtakHavuzu::calistir(Yordam yordam, Json arg, QString mesaj) {
  return calistirIle(yordam, std::move(arg), std::move(mesaj));
}

// Runs one write: clears the old outcome, calls `yap` with the business code added, then shows the
// error or the message and loads again. The parameters are taken by value because they must live
// in the coroutine across its waits. The result is false when the write failed or the screen was
// gone when it returned.
QCoro::Task<bool> TeslimFirmaOrtakHavuzu::calistirIle(std::function<QCoro::Task<Json>(Json)> yap, Json arg,
                                                      QString mesaj) {
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  guncelle([&] {
    hata_.clear();
    mesaj_.clear();
  });
  Json a = Json::object();
  a["f"] = json::ss(kod_);
  // Merged after "f", so an argument with its own "f" would replace the business code.
  if (arg.is_object())
    for (auto it = arg.begin(); it != arg.end(); ++it) a[it.key()] = it.value();
  try {
    co_await yap(a);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return false;
    // ciz draws no box for an empty hata_, so a failure without a text gets a general one;
    // otherwise the press would seem to have done nothing.
    guncelle([&] { hata_ = m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m; });
    co_return false;
  }
  if (!ben) co_return false;
  guncelle([&] {
    mesaj_ = mesaj;
    // A finished write withdraws a pending delete confirmation, so it cannot carry over to the
    // next action.
    silOnayi_ = false;
  });
  // The write has already succeeded here, so the result is true even when this reload fails; yukle
  // puts its own error into hata_.
  co_await yukle();
  co_return true;
}

// Drops the result, which gives calistirBaslat a task without a value to hand to arkada.
QCoro::Task<> TeslimFirmaOrtakHavuzu::calistirBos(std::function<QCoro::Task<Json>(Json)> yap, Json arg,
                                                  QString mesaj) {
  const bool tamam = co_await calistirIle(yap, arg, mesaj);
  (void)tamam;  // the runner has shown the outcome
}

// The entry point for buttons: it starts the write and returns at once, and the outcome reaches
// the user through mesaj_ or hata_.
void TeslimFirmaOrtakHavuzu::calistirBaslat(Yordam yordam, Json arg, const QString &mesaj) {
  bilesenler::arkada(calistirBos(yordam, std::move(arg), mesaj), this);
}

// ayril takes the business code itself and not an argument map, so the steps of calistirIle are
// repeated here in short form, without a success message.
QCoro::Task<> TeslimFirmaOrtakHavuzu::genelHavuzdanAyril() {
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  guncelle([&] { hata_.clear(); });
  try {
    co_await genel_havuz::ayril(kod_);
    if (!ben) co_return;
    co_await yukle();
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    guncelle([&] { hata_ = m; });
  }
}

// Takes the result of a drawn search and switches to the "uyan" filter, so the matching pools are
// what the user sees next. Clearing kendiSinirim_ changes that chip's label from the business's
// own borders to the drawn area.
void TeslimFirmaOrtakHavuzu::alanSonucu(teslim_havuz_alan::Cokgen alan, std::map<QString, double> oranlar) {
  guncelle([&] {
    aramaAlani_ = std::move(alan);
    kendiSinirim_ = false;
    oranlar_ = std::move(oranlar);
    suzgec_ = QStringLiteral("uyan");
  });
}

void TeslimFirmaOrtakHavuzu::pencereAc(const QString &tur, const QString &baslik,
                                       OrtakHavuzPenceresi::Icerik icerik) {
  // Closing a window of the same kind runs its finished handler at once, and that handler clears
  // the draft or card code of this kind. Such state therefore has to be set after this call if a
  // window of the kind may be open.
  pencereKapat(tur);
  auto *p = new OrtakHavuzPenceresi(tur, baslik, std::move(icerik), window());
  // The dialog deletes itself after closing, so pencereler_ must not be its owner.
  p->setAttribute(Qt::WA_DeleteOnClose);
  pencereler_[tur] = p;
  connect(p, &QDialog::finished, this, [this, tur, p] {
    // The entry is removed just when it still points to this window, so a late finish cannot drop
    // a newer window of the same kind.
    if (pencereler_[tur] == p) pencereler_.erase(tur);
    if (tur == QLatin1String("kur")) {
      kurSart_.reset();
    } else if (tur == QLatin1String("duzen")) {
      duzenSart_.reset();
      silOnayi_ = false;
    } else {
      kartKod_.clear();
    }
    // Needed because ciz holds back hata_ while a draft is open. With the draft cleared above, a
    // remaining error now appears in the main view.
    ciz();
  });
  bilesenler::icerigeSigdir(p);
  p->show();
}

// reject also emits finished, so closing from code clears the same state as closing by the user.
// Without an open window of the kind nothing happens.
void TeslimFirmaOrtakHavuzu::pencereKapat(const QString &tur) {
  if (auto *p = pencere(tur)) p->reject();
}

// ---------------------------------------------------------------- main view

void TeslimFirmaOrtakHavuzu::ciz() {
  // A redraw can start inside the old content: a tap on a filter chip calls guncelle, which comes
  // here. A plain delete would destroy the chip while its clicked signal is still running.
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  icerik_ = new QWidget(this);
  auto *d = new QVBoxLayout(icerik_);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(16);
  govde_->addWidget(icerik_);
  // No load has succeeded yet, so the reading state stands alone, with hata_ as its text and yukle
  // as its retry. After a first success, a failed load keeps the pools on the screen.
  if (!veri_) {
    auto *o = OkumaDurumu::cizilen(
        QStringLiteral("havuzOkumasi"), hata_, [this] { return yukle(); }, this, icerik_);
    d->addWidget(o);
    d->addStretch(1);
    Q_EMIT cizildi();
    return;
  }
  const ortak_havuz::Havuzlarim &v = *veri_;
  // While a "kur" or "duzen" draft is open, the error is not drawn in the main view.
  if (!hata_.isEmpty() && !kurSart_ && !duzenSart_) d->addWidget(teslim_ortak::hataKutusu(hata_, icerik_));
  if (!mesaj_.isEmpty()) {
    auto *m = yazi(mesaj_, icerik_, Rol::basariKutusu);
    m->setObjectName(QStringLiteral("mesajKutusu"));
    m->setContentsMargins(10, 6, 10, 6);
    d->addWidget(m);
  }
  const std::vector<ortak_havuz::Uyelik> u = uyelikler();
  const bool genelUye = genel_ && genel_->durum == QLatin1String("uye");
  // An application to the general pool counts just when the business has no other entry, in
  // keeping with yukle, which reads genel_ in that case alone.
  const bool basvuru = u.empty() && genel_ && genel_->durum == QLatin1String("istek");
  if (v.eskiHavuz) {
    auto *satir = yazi(QString(), nullptr);
    // Rich text is needed for the bold name, so names are escaped before they go in; a pool called
    // "A<B" would otherwise be read as the start of a tag.
    satir->setTextFormat(Qt::RichText);
    satir->setText(QStringLiteral("İşletmeniz ") +
                   (genelUye
                        ? QStringLiteral("<b>") + genel_->havuzAdi.toHtmlEscaped() + QStringLiteral("</b>")
                        : QStringLiteral("başka bir")) +
                   QStringLiteral(" havuzunda."));
    std::vector<QWidget *> l{satir};
    if (genelUye)
      l.push_back(kucukDugme(
          QStringLiteral("Havuzdan ayrıl"), [this] { bilesenler::arkada(genelHavuzdanAyril(), this); },
          nullptr, false, true));
    d->addWidget(kutu(l, icerik_));
  }
  if (basvuru) {
    auto *satir = yazi(QString(), nullptr);
    satir->setTextFormat(Qt::RichText);
    satir->setText(QStringLiteral("<b>") + genel_->havuzAdi.toHtmlEscaped() +
                   QStringLiteral("</b> başvurunuz onay bekliyor."));
    d->addWidget(kutu({satir, kucukDugme(
                                  QStringLiteral("Başvuruyu geri al"),
                                  [this] {
                                    // The empty map is enough, because calistirIle adds the
                                    // business code.
                                    calistirBaslat(genel_havuz::basvurudanVazgec, Json::object(),
                                                   QStringLiteral("Başvuru geri alındı."));
                                  },
                                  nullptr)},
                      icerik_));
  }
  if (std::any_of(u.begin(), u.end(),
                  [](const ortak_havuz::Uyelik &m) { return m.durum == QLatin1String("uye"); }))
    d->addWidget(uyeHavuzlar(u, icerik_));
  for (const ortak_havuz::Uyelik &m : u) {
    const QString &durum = m.durum;
    // Copied for the button handlers, which run long after the local list `u` is gone.
    const QString h = m.havuz;
    if (durum == QLatin1String("davet")) {
      const QString &kuran = m.kuranAd;
      auto *satir = yazi(QString(), nullptr);
      satir->setTextFormat(Qt::RichText);
      satir->setText(
          (kuran.isEmpty() ? QStringLiteral("Bir işletme")
                           : QStringLiteral("<b>") + kuran.toHtmlEscaped() + QStringLiteral("</b>")) +
          QStringLiteral(" sizi <b>") + m.ad.toHtmlEscaped() + QStringLiteral("</b> havuzuna davet etti."));
      auto *dugmeler = new QWidget;
      auto *dd = new QHBoxLayout(dugmeler);
      dd->setContentsMargins(0, 0, 0, 0);
      dd->addWidget(kucukDugme(
          QStringLiteral("Katıl"),
          [this, h] {
            Json a = Json::object();
            a["h"] = json::ss(h);
            a["kabul"] = true;
            calistirBaslat(ortak_havuz::davetiYanitla, a, QStringLiteral("Havuza katıldınız."));
          },
          dugmeler, true));
      dd->addWidget(kucukDugme(
          QStringLiteral("Reddet"),
          [this, h] {
            Json a = Json::object();
            a["h"] = json::ss(h);
            a["kabul"] = false;
            calistirBaslat(ortak_havuz::davetiYanitla, a, QStringLiteral("Davet reddedildi."));
          },
          dugmeler));
      d->addWidget(kutu({satir, yazi(kuralYazisi(m.kural), nullptr, Rol::morKutusu, 12), dugmeler}, icerik_));
    } else if (durum == QLatin1String("istek")) {
      auto *satir = yazi(QString(), nullptr);
      satir->setTextFormat(Qt::RichText);
      satir->setText(QStringLiteral("<b>") + m.ad.toHtmlEscaped() +
                     QStringLiteral("</b> katılma isteğiniz bekliyor."));
      d->addWidget(kutu({satir, kucukDugme(
                                    QStringLiteral("İsteği geri al"),
                                    [this, h] {
                                      // Taking back one's own request uses the same procedure as
                                      // refusing an invitation, with "kabul" false; just the
                                      // message differs.
                                      Json a = Json::object();
                                      a["h"] = json::ss(h);
                                      a["kabul"] = false;
                                      calistirBaslat(ortak_havuz::davetiYanitla, a,
                                                     QStringLiteral("İstek geri alındı."));
                                    },
                                    nullptr)},
                        icerik_));
    }
  }
  const Json &us = v.uyelikSayisi;
  const Json &ec = v.enCokUyelik;
  // A missing count is read as 0 and a missing maximum as 5, so an incomplete answer still offers
  // the nearby pools. With 4 of 5 the box is drawn, with 5 of 5 it is not; an old pool or a
  // waiting application hides it as well.
  const double uyelikSayisi = us.is_number() ? us.get<double>() : 0;
  const double enCok = ec.is_number() ? ec.get<double>() : 5;
  if (uyelikSayisi < enCok && !v.eskiHavuz && !basvuru) d->addWidget(yakinKutusu(icerik_));
  d->addStretch(1);
  Q_EMIT cizildi();
}

// Draws one row for each full membership and skips invitations and requests, which ciz shows as
// boxes of their own. ciz calls it when at least one full membership exists, so the box is not
// left empty.
QWidget *TeslimFirmaOrtakHavuzu::uyeHavuzlar(const std::vector<ortak_havuz::Uyelik> &u, QWidget *ust) {
  std::vector<QWidget *> satirlar;
  for (const ortak_havuz::Uyelik &m : u) {
    if (m.durum != QLatin1String("uye")) continue;
    auto *satir = new QWidget;
    satir->setObjectName(QStringLiteral("uyeHavuz_") + m.havuz);
    auto *sd = new QHBoxLayout(satir);
    sd->setContentsMargins(0, 0, 0, 0);
    auto *akis = new QWidget(satir);
    auto *ad = new ogeler::AkisDuzeni(akis, 6);
    if (auto *k = kategoriEtiketi(m.kategori, akis)) ad->addWidget(k);
    ad->addWidget(yazi(m.ad, akis, Rol::metin, 13, true));
    const bool sahip = m.sahip;
    ad->addWidget(sahip ? etiket(QStringLiteral("Kurucu"), Rol::zemin, akis)
                        : etiket(QStringLiteral("Katıldın"), Rol::rozet, akis, true));
    if (auto *r = kuryeRozeti(m.havuz, akis)) ad->addWidget(r);
    if (m.ana && u.size() >= 2) ad->addWidget(etiket(QStringLiteral("Ana havuz"), Rol::basariKutusu, akis));
    if (m.tek) ad->addWidget(etiket(QStringLiteral("Tek taraflı"), Rol::bilgiKutusu, akis));
    if (sahip) {
      const QList<ortak_havuz::HavuzBekleyeni> &bek = m.bekleyenler;
      if (std::any_of(bek.begin(), bek.end(),
                      [](const ortak_havuz::HavuzBekleyeni &b) { return b.durum == QLatin1String("istek"); }))
        ad->addWidget(etiket(QStringLiteral("Katılma isteği"), Rol::bilgiKutusu, akis));
      if (sinirIstekSayisi_ > 0)
        ad->addWidget(etiket(QString::number(sinirIstekSayisi_) + QStringLiteral(" sınır isteği"),
                             Rol::uyariKutusu, akis));
    }
    sd->addWidget(akis, 1);
    // The handler holds its own copy of the membership, so the card opens with the values this row
    // was drawn from, even if veri_ has been replaced since.
    auto *disli = kucukDugme(
        QStringLiteral("⚙"), [this, m] { kartAc(m); }, satir);
    disli->setObjectName(QStringLiteral("disli"));
    disli->setToolTip(QStringLiteral("Ayarlar"));
    ogeler::rol(disli, Rol::sessiz, QStringLiteral("font-size:16px;padding:0 8px;min-height:24px;"));
    sd->addWidget(disli, 0, Qt::AlignTop);
    satirlar.push_back(satir);
  }
  auto *k = kutu({liste(satirlar, nullptr)}, ust);
  k->setObjectName(QStringLiteral("uyeHavuzlari"));
  return k;
}

// Returns null for a pool without a courier state, as happens before kuryeDurumuOku has answered;
// the caller then adds no badge.
QWidget *TeslimFirmaOrtakHavuzu::kuryeRozeti(const QString &havuz, QWidget *ust) {
  const auto it = kuryeDurumlari_.constFind(havuz);
  if (it == kuryeDurumlari_.cend()) return nullptr;
  const ortak_havuz::KuryeDurumu &d = *it;
  const QString &y = d.yogunluk;
  // Just "sari" and "kirmizi" change the dot. An empty or unknown density gets the same colour as
  // a quiet pool.
  const Rol nokta = y == QLatin1String("sari")      ? Rol::uyariKutusu
                    : y == QLatin1String("kirmizi") ? Rol::hataKutusu
                                                    : Rol::basariKutusu;
  auto *r = new QFrame(ust);
  r->setObjectName(QStringLiteral("kuryeRozeti"));
  ogeler::rol(r, Rol::kart, QStringLiteral("border-radius:9px;"));
  auto *rd = new QHBoxLayout(r);
  rd->setContentsMargins(6, 1, 8, 1);
  rd->setSpacing(4);
  auto *n = new QLabel(r);
  n->setFixedSize(10, 10);
  n->setObjectName(QStringLiteral("yogunluk_") + (y.isEmpty() ? QStringLiteral("yesil") : y));
  ogeler::rol(n, nokta, QStringLiteral("border-radius:5px;"));
  rd->addWidget(n);
  // A count that cannot be read shows as missing.
  const auto adet = [](const std::optional<QString> &n) { return n.value_or(QStringLiteral("—")); };
  rd->addWidget(yazi(QStringLiteral("🛵 ") + adet(d.yazili) + QStringLiteral(" / ") + adet(d.mesaide), r,
                     Rol::metin, 12));
  r->setToolTip(QStringLiteral("Havuza yazılı ") + adet(d.yazili) + QStringLiteral(" kurye, şu an mesaide ") +
                adet(d.mesaide) + QStringLiteral(", elinde paket olan ") + adet(d.dolu));
  return r;
}

// Reads veri_ without a check, so it must be called after a successful load; ciz returns early
// until then.
QWidget *TeslimFirmaOrtakHavuzu::yakinKutusu(QWidget *ust) {
  const ortak_havuz::Havuzlarim &v = *veri_;
  const std::vector<ortak_havuz::YakinHavuz> yakin(v.yakindakiler.begin(), v.yakindakiler.end());
  auto *bas = new QWidget;
  bas->setProperty("genis", true);
  auto *bd = new QHBoxLayout(bas);
  bd->setContentsMargins(0, 0, 0, 0);
  bd->addWidget(yazi(QStringLiteral("Ortak havuzlar"), bas, Rol::metin, 14, true));
  // The counter appears once the business has an entry of some kind, invitations and requests
  // included. Its maximum falls back to 5, as in ciz.
  if (!uyelikler().empty()) {
    const long long enCok = json::tamSayi(v.enCokUyelik, 5);
    auto *s =
        yazi(v.uyelikSayisiMetni + QStringLiteral(" / ") + QString::number(enCok), bas, Rol::ikincil, 12);
    s->setObjectName(QStringLiteral("uyelikSayaci"));
    bd->addWidget(s);
  }
  bd->addStretch(1);
  auto *kur = new QPushButton(QStringLiteral("Yeni havuz kur"), bas);
  ogeler::rol(kur, Rol::birincil);
  connect(kur, &QPushButton::clicked, this, [this] { kurAc(); });
  bd->addWidget(kur);

  auto *cipler = new QWidget;
  cipler->setProperty("genis", true);
  auto *cd = new ogeler::AkisDuzeni(cipler, 6);
  const std::map<QString, double> *o = oranlar_ ? &*oranlar_ : nullptr;
  std::vector<std::pair<QString, QString>> suzgecler{
      {QStringLiteral("hepsi"), QStringLiteral("Hepsi")},
      {QStringLiteral("icinde"), QStringLiteral("Merkezimi içine alanlar")},
      {QStringLiteral("etki"), QStringLiteral("Etki alanında olduklarım")},
      {QStringLiteral("disinda"), QStringLiteral("Merkez dışı")}};
  // The overlap chip is offered just when ratios exist. Its label tells whether they belong to the
  // business's own borders or to an area the user drew.
  if (oranlar_)
    suzgecler.emplace_back(QStringLiteral("uyan"), aramaAlani_ && kendiSinirim_
                                                       ? QStringLiteral("Sınırlarıma uyanlar")
                                                       : QStringLiteral("Çizdiğim alana uyanlar"));
  for (const auto &[anahtar, ad] : suzgecler) {
    // Counted over the full list, not the filtered one, so the numbers on the chips stay the same
    // whichever chip is chosen.
    const auto n =
        std::count_if(yakin.begin(), yakin.end(),
                      [&, a = anahtar](const ortak_havuz::YakinHavuz &h) { return suzgecte(a, h, o); });
    // The key is copied into the handler, because the tap comes after the local list suzgecler is
    // gone. The new choice takes effect through the redraw in guncelle, which makes the chips anew
    // with the right one selected.
    auto *c = teslim_ortak::cipDugme(
        ad + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")"),
        [this, a = anahtar] { guncelle([&] { suzgec_ = a; }); }, suzgec_ == anahtar, std::nullopt, cipler);
    c->setObjectName(QStringLiteral("suzgec_") + anahtar);
    cd->addWidget(c);
  }
  auto *ara = new QPushButton(
      aramaAlani_ ? QStringLiteral("Çizdiğim alanı değiştir") : QStringLiteral("Alanımı çizerek ara"),
      cipler);
  ara->setObjectName(QStringLiteral("alanimlaAra"));
  ogeler::rol(ara, Rol::morKutusu, QStringLiteral("font-size:13px;padding:5px 12px;border-radius:14px;"));
  connect(ara, &QPushButton::clicked, this, [this] { alanimlaAra(); });
  cd->addWidget(ara);

  std::vector<QWidget *> l{bas, cipler};
  // Tells that there are no open pools at all; a filter that leaves nothing shows an empty list
  // without this text.
  if (yakin.empty())
    l.push_back(yazi(QStringLiteral("Herkese açık ortak havuz yok."), nullptr, Rol::ikincil));
  l.push_back(yakinListesi(yakin, nullptr));
  auto *k = kutu(l, ust);
  k->setObjectName(QStringLiteral("yakinHavuzlar"));
  return k;
}

// Filters the pools by suzgec_, orders them and draws a row for each: name, details, overlap,
// place, and at the right either the reason against joining or the button that asks for it.
QWidget *TeslimFirmaOrtakHavuzu::yakinListesi(const std::vector<ortak_havuz::YakinHavuz> &havuzlar,
                                              QWidget *ust) {
  const std::map<QString, double> *o = oranlar_ ? &*oranlar_ : nullptr;
  std::vector<ortak_havuz::YakinHavuz> l;
  for (const ortak_havuz::YakinHavuz &h : havuzlar)
    if (suzgecte(suzgec_, h, o)) l.push_back(h);
  // The best overlap comes first. The sort is stable, so pools with equal ratios keep the order
  // they arrived in: A 0.8, B 0.9, C 0.9 becomes B, C, A.
  if (suzgec_ == QLatin1String("uyan"))
    std::stable_sort(l.begin(), l.end(),
                     [&](const ortak_havuz::YakinHavuz &a, const ortak_havuz::YakinHavuz &b) {
                       return oranOf(a, o) > oranOf(b, o);
                     });
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("yakinListesi"));
  w->setProperty("genis", true);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(8);
  const QString benim = benimKategori();
  bool ilk = true;
  for (const ortak_havuz::YakinHavuz &h : l) {
    // The line goes before each row except the first, so none is left at the end of the list.
    if (!ilk) {
      auto *c = new QFrame(w);
      c->setFrameShape(QFrame::HLine);
      ogeler::rol(c, Rol::kart, QStringLiteral("max-height:1px;border-width:1px 0 0 0;"));
      d->addWidget(c);
    }
    ilk = false;
    auto *satir = new QWidget(w);
    satir->setObjectName(QStringLiteral("yakin_") + h.havuz);
    auto *sd = new QVBoxLayout(satir);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(4);
    if (auto *k = kategoriEtiketi(h.kategori.value_or(QString()), satir)) sd->addWidget(k);
    auto *cizgi = new QHBoxLayout;
    auto *sol = new QWidget(satir);
    auto *sa = new ogeler::AkisDuzeni(sol, 6);
    sa->addWidget(yazi(h.ad, sol, Rol::metin, 13, true));
    const QString &kuran = h.kuranAd;
    const Json &uye = h.uye;
    const Json &kurye = h.kuryeSayisi;
    // A number and its unit are joined by a no-break space: a narrow row
    // wraps between the parts, never between "0,6" and "km".
    QString ayrinti = (kuran.isEmpty() ? QStringLiteral("İşletme") : kuran) + QStringLiteral(" · ") +
                      (uye.is_number() ? teslim_ortak::yazi(uye) : QStringLiteral("0")) +
                      QStringLiteral("\u00A0işletme · ") +
                      (kurye.is_number() ? teslim_ortak::yazi(kurye) : QStringLiteral("0")) +
                      QStringLiteral("\u00A0kurye");
    const QString km = kmYazisi(h.km);
    // Without a readable distance the part is left out with its separator, so no " · km" without a
    // number appears.
    if (!km.isEmpty()) ayrinti += QStringLiteral(" · ") + km + QStringLiteral("\u00A0km");
    auto *ay = yazi(ayrinti, sol, Rol::ikincil, 12);
    ay->setObjectName(QStringLiteral("ayrinti"));
    sa->addWidget(ay);
    // The same limit as the "uyan" filter, tested on the raw ratio: 0.796 gets no tag although it
    // is close to 80 percent. The tag shows under the other filters too, once ratios exist.
    if (o && oranOf(h, o) >= 0.8) {
      auto *t = etiket(QStringLiteral("%") + QString::number(yuzde(oranOf(h, o))) + QStringLiteral(" uyuyor"),
                       Rol::morKutusu, sol);
      t->setObjectName(QStringLiteral("ortusme"));
      sa->addWidget(t);
    }
    const QString &yer = h.yer;
    if (!yer.isEmpty()) {
      // The colours follow the grouping in suzgecte: "bolgesiz" looks like "icinde", while
      // "disinda", "konumsuz" and unknown places share the neutral background.
      const Rol r = yer == QLatin1String("icinde") || yer == QLatin1String("bolgesiz") ? Rol::basariKutusu
                    : yer == QLatin1String("etki")                                     ? Rol::bilgiKutusu
                                                                                       : Rol::zemin;
      auto *t = etiket(yerAdi(yer), r, sol);
      t->setObjectName(QStringLiteral("yer"));
      sa->addWidget(t);
    }
    cizgi->addWidget(sol, 1);
    const QString sebep = retSebebi(h, benim);
    // Reason and button exclude each other, so a join request cannot be sent from a row that
    // retSebebi turns down.
    if (!sebep.isEmpty()) {
      auto *s = yazi(sebep, satir, Rol::ikincil, 12);
      s->setObjectName(QStringLiteral("sebep"));
      s->setWordWrap(false);
      cizgi->addWidget(s, 0, Qt::AlignTop);
    } else {
      // The handler outlives the local list `l`, so it takes a copy of the code and not a
      // reference to the row's record.
      const QString kod = h.havuz;
      cizgi->addWidget(kucukDugme(
                           QStringLiteral("Katılmak iste"),
                           [this, kod] {
                             Json a = Json::object();
                             a["h"] = json::ss(kod);
                             calistirBaslat(ortak_havuz::katil, a,
                                            QStringLiteral("Katılma isteği gönderildi."));
                           },
                           satir, true),
                       0, Qt::AlignTop);
    }
    sd->addLayout(cizgi);
    sd->addWidget(yazi(kuralYazisi(h.kural), satir, Rol::morKutusu, 12));
    d->addWidget(satir);
  }
  return w;
}

void TeslimFirmaOrtakHavuzu::alanimlaAra() {
  // The search starts from the last searched area, then from the business's own working area. When
  // neither has corners `ilk` stays empty, so the search is not handed a polygon without points.
  std::optional<teslim_havuz_alan::Cokgen> ilk = aramaAlani_;
  if (!ilk && veri_) {
    auto c = teslim_havuz_alan::koselereCevir(veri_->calismaAlani);
    if (!c.empty()) ilk = std::move(c);
  }
  // Both callbacks can come after this screen has been destroyed, so they hold the guarded pointer
  // instead of `this` and do nothing once it is null.
  QPointer<TeslimFirmaOrtakHavuzu> ben(this);
  teslim_havuz_alan::alanimlaAraAc(
      this, ilk, kod_,
      [ben] {
        if (ben) bilesenler::arkada(ben->yukle(), ben);
      },
      [ben](teslim_havuz_alan::Cokgen alan, std::map<QString, double> oranlar) {
        if (ben) ben->alanSonucu(std::move(alan), std::move(oranlar));
      });
}
