/*
 * Hands stock, employees and vehicles of a profile to the open business and sends pool requests,
 * each from its own widget. The list sections share one cycle: a read fills liste_, ciz rebuilds
 * everything under govde_ from it, and a successful write starts the read again, so the rows after
 * a change come from a new answer and not from a local edit. The stock section keeps its widgets
 * and refreshes only its rows and button. Coroutines that touch members after a co_await hold a
 * QPointer and test it first, because the widget may be destroyed while a call is under way.
 */
#include "firmalar/teslim_firma_aktar.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "firmalar/firmalar_arka.h"
#include "firmalar/teslim_urun_talebi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/teslim/teslim_firma_parca.h"
#include "ortak/teslim/teslim_ortak.h"
#include "veri/ortak_havuz.h"

using ogeler::Rol;
using namespace teslim_firma;

namespace {

// Constructing the layout with w installs it there and gives w its ownership, so w must not have a
// layout yet.
QVBoxLayout *aktarSutunu(QWidget *w) {
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  return y;
}

// A count of zero adds nothing: with 3, "Aktar" becomes "Aktar (3)"; with 0 it stays "Aktar".
QString aktarSayili(const QString &metin, int n) {
  return n > 0 ? metin + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') : metin;
}

}  // namespace

// ---------------------------------------------------------------- StokAktar

StokAktar::StokAktar(QString isletmeKodu, QString profilKodu, QWidget *ust)
    : QWidget(ust), RpcDurumu(std::move(isletmeKodu)), profil_(std::move(profilKodu)) {
  setObjectName(QStringLiteral("StokAktar"));
  auto *y = aktarSutunu(this);
  QWidget *mesaj = mesajAlani(nullptr);
  // The callback ends in guncelle, which uses aktar_; that pointer is still null here and is set
  // by the next statement.
  liste_ = new MiktarListesi([this] { guncelle(); });
  // Dropping the returned task does not cancel the work: a QCoro coroutine starts at once and runs
  // on without anyone awaiting it.
  aktar_ = markaDugme(QStringLiteral("Aktar"), [this] { [[maybe_unused]] auto t = aktar(); });
  aktar_->setObjectName(QStringLiteral("aktar"));
  auto *alt = akisSatiri({aktar_});
  y->addWidget(miktarKutusu({mesaj, baslikYazi(QStringLiteral("Stoktan malzeme")), liste_, alt}));
  // Nothing is chosen yet, so this leaves the button disabled until quantities are entered.
  guncelle();
  [[maybe_unused]] auto t = yukle();
}

// A failed call is treated as an empty stock, so the rows are cleared rather than left showing
// amounts that may no longer hold.
QCoro::Task<> StokAktar::yukle() {
  QPointer<StokAktar> ben(this);
  Json a = json::nesne("h", json::ss(profil_));
  const auto s = co_await cagir(&firmalar_arka::profilStoklari, std::move(a));
  if (!ben) co_return;
  stoklariAyarla(s ? s->veri : Json::array());
}

// Replaces all rows, then recounts, since the number on the button is derived from the list and
// not stored.
void StokAktar::stoklariAyarla(const Json &stoklar) {
  QList<MiktarListesi::Kalem> l;
  for (const firmalar_arka::StokKalemi &u : firmalar_arka::stokKalemleri(stoklar)) {
    MiktarListesi::Kalem k;
    k.id = u.id;
    k.ad = u.ad;
    k.kategori = u.kategori;
    // The amount arrives as text with a decimal point and is shown with a comma: "2.5" and "kg"
    // give "2,5 kg". The copy is needed because replace edits in place and u is const.
    k.sag = QString(u.miktar).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char(' ') + u.birim;
    // Name, category and barcode go into one lower-case text, so a single search can match any of
    // them.
    k.aranan = kucuk(k.ad + QLatin1Char(' ') + k.kategori + QLatin1Char(' ') + u.barkod);
    l << k;
  }
  liste_->kalemlerAyarla(std::move(l));
  guncelle();
}

// secilenler yields positions in kalemler(), while the typed quantity is looked up by the item's
// id; the two must not be mixed up.
Json StokAktar::kalemler() const {
  Json l = Json::array();
  for (int i : liste_->secilenler()) {
    const auto &k = liste_->kalemler()[i];
    l.push_back(json::nesne("stokId", k.id, "miktar", liste_->miktar(k.id)));
  }
  return l;
}

// Must run after every change of the choice or of mesgul_, since the button's text and enabled
// state are set nowhere else.
void StokAktar::guncelle() {
  const int n = int(liste_->secilenler().size());
  aktar_->setText(aktarSayili(QStringLiteral("Aktar"), n));
  aktar_->setEnabled(n > 0 && !mesgul_);
}

QCoro::Task<> StokAktar::aktar() {
  // The lines are gathered before the first suspension, so quantities edited while the call is
  // pending do not alter what is sent.
  Json l = kalemler();
  if (l.empty() || mesgul_) co_return;
  QPointer<StokAktar> ben(this);
  // One transfer per press: the button waits for the answer.
  mesgul_ = true;
  guncelle();
  Json a = json::nesne("h", json::ss(profil_), "kalemler", std::move(l));
  std::optional<QString> basari = QStringLiteral("Aktarıldı.");
  const auto s = co_await cagir(&firmalar_arka::profilStokAktar, std::move(a), std::move(basari));
  if (!ben) co_return;
  // Reset on failure too, otherwise the button would stay disabled for good.
  mesgul_ = false;
  if (s) {
    // Quantities are emptied only after a success; a failed transfer keeps them for another try.
    // The stock is then read again because the transfer has changed the amounts.
    liste_->alanlariBosalt();
    co_await yukle();
    // The reload was another suspension, so the earlier check of ben no longer counts.
    if (!ben) co_return;
  }
  guncelle();
}

// ---------------------------------------------------------------- AktarListesi

AktarListesi::AktarListesi(QString isletmeKodu, QString kod, Yordam okuma, QWidget *ust)
    : QWidget(ust), RpcDurumu(std::move(isletmeKodu)), kod_(std::move(kod)), okuma_(okuma) {
  // Only the empty layout is made here: ciz is pure virtual and the derived part does not exist
  // yet, so drawing has to wait for baslat.
  govde_ = aktarSutunu(this);
}

// Drawing first puts the title on screen while the read is still under way.
void AktarListesi::baslat() {
  ciz();
  [[maybe_unused]] auto t = yukle();
}

// The answer replaces liste_ as a whole, and a failed read leaves it empty, so rows of an earlier
// read never remain beside an error.
QCoro::Task<> AktarListesi::yukle() {
  QPointer<AktarListesi> ben(this);
  Json a = json::nesne("h", json::ss(kod_));
  const auto s = co_await cagir(okuma_, std::move(a));
  if (!ben) co_return;
  liste_ = s ? teslim_firma::liste(s->veri) : Json::array();
  ciz();
}

// Not a coroutine itself: it starts the call and passes the running task to sonraOku, which does
// the waiting.
QCoro::Task<> AktarListesi::yazipOku(Yordam yordam, Json argumanlar, QString basari) {
  std::optional<QString> b = std::move(basari);
  return sonraOku(cagir(yordam, std::move(argumanlar), std::move(b)));
}

// The task is taken by value so that the coroutine frame keeps it alive while waiting. After a
// failed write the list is not read again and liste_ stays as it was.
QCoro::Task<> AktarListesi::sonraOku(QCoro::Task<std::optional<CagriSonucu>> yazim) {
  QPointer<AktarListesi> ben(this);
  const auto s = co_await std::move(yazim);
  if (!ben || !s) co_return;
  co_await yukle();
}

// ---------------------------------------------------------------- CalisanGorevlendir

CalisanGorevlendir::CalisanGorevlendir(QString isletmeKodu, QString profilKodu, QWidget *ust)
    : AktarListesi(std::move(isletmeKodu), std::move(profilKodu), &firmalar_arka::profilCalisanlari, ust) {
  setObjectName(QStringLiteral("CalisanGorevlendir"));
  baslat();
}

// Redraws the whole section because the count and the action of the button depend on the
// selection.
void CalisanGorevlendir::sec(const Json &id, bool secili) {
  secili_ = secimle(secili_, id, secili);
  ciz();
}

QCoro::Task<> CalisanGorevlendir::gorevlendir() {
  if (secili_.empty()) co_return;
  QPointer<CalisanGorevlendir> ben(this);
  // secili_ is passed without a move, so the ticks are still there if the call fails.
  Json a = json::nesne("h", json::ss(kod_), "idler", secili_);
  std::optional<QString> basari = QStringLiteral("Görevlendirildi; Çalışanlar listenizde.");
  const auto s = co_await cagir(&firmalar_arka::profilCalisanGorevlendir, std::move(a), std::move(basari));
  if (!ben || !s) co_return;
  // Emptied before the reload, so the redraw that follows shows no ticks and no count on the
  // button.
  secili_ = Json::array();
  co_await yukle();
}

// The check boxes hold no lasting state: each redraw creates them anew and restores their ticks
// from secili_.
void CalisanGorevlendir::ciz() {
  bilesenler::duzeniBosalt(govde_);
  QPointer<CalisanGorevlendir> ben(this);
  QList<QWidget *> satirlar;
  for (const Json &kayit : liste_) {
    const firmalar_arka::ProfilCalisani c = firmalar_arka::profilCalisani(kayit);
    const Json id = c.id;
    const bool bende = c.bende;
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("calisan"));
    auto *h = new QHBoxLayout(s);
    h->setContentsMargins(0, 0, 0, 0);
    auto *k = new QCheckBox(s);
    k->setObjectName(QStringLiteral("sec"));
    // Set before the signal is connected; otherwise restoring a tick would call sec, which would
    // redraw from inside this redraw.
    k->setChecked(std::find(secili_.begin(), secili_.end(), id) != secili_.end());
    // An employee the business already has cannot be ticked; the row is also faded and marked
    // "Sizde" below.
    k->setEnabled(!bende);
    // The id is captured by value because the loop's variables are gone by the time the box is
    // toggled.
    connect(k, &QCheckBox::toggled, this, [ben, id](bool b) {
      if (ben) ben->sec(id, b);
    });
    h->addWidget(k);
    h->addWidget(duzYazi(c.ad, Rol::metin, QStringLiteral("font-weight:600;")), 1);
    QString sag = c.tur;
    h->addWidget(duzYazi(sag, Rol::ikincil));
    if (bende) h->addWidget(duzYazi(QStringLiteral("  Sizde"), Rol::basari, {}, QStringLiteral("sizde")));
    if (bende) {
      auto *e = new QGraphicsOpacityEffect(s);
      e->setOpacity(0.5);
      s->setGraphicsEffect(e);
    }
    satirlar << satir(s);
  }
  const int n = int(secili_.size());
  // With no ticks the button gets an empty function instead of an action; with two it reads
  // "Görevlendir (2)" and starts the assignment.
  auto *d = markaDugme(aktarSayili(QStringLiteral("Görevlendir"), n), n > 0 ? std::function<void()>([ben] {
                         if (ben) [[maybe_unused]]
                           auto t = ben->gorevlendir();
                       })
                                                                            : std::function<void()>());
  d->setObjectName(QStringLiteral("gorevlendir"));
  govde_->addWidget(beyazKutu(QList<QWidget *>(mesajSatirlari())
                              << baslikYazi(QStringLiteral("Çalışan")) << cizgiliListe(satirlar)
                              << akisSatiri({d})));
}

// ---------------------------------------------------------------- AracAl

AracAl::AracAl(QString isletmeKodu, QString profilKodu, QWidget *ust)
    : AktarListesi(std::move(isletmeKodu), std::move(profilKodu), &firmalar_arka::profilAraclari, ust) {
  setObjectName(QStringLiteral("AracAl"));
  baslat();
}

// The argument is the vehicle's id as taken from its row, not the whole record.
QCoro::Task<> AracAl::al(Json arac) {
  Json a = json::nesne("h", json::ss(kod_), "arac", std::move(arac));
  co_await yazipOku(&firmalar_arka::profilAracAl, std::move(a), QStringLiteral("Araç profilinize geçti."));
}

void AracAl::ciz() {
  bilesenler::duzeniBosalt(govde_);
  QPointer<AracAl> ben(this);
  QList<QWidget *> satirlar;
  for (const Json &kayit : liste_) {
    const firmalar_arka::ProfilAraci v = firmalar_arka::profilAraci(kayit);
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("arac"));
    auto *h = new QHBoxLayout(s);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(duzYazi(v.plaka, Rol::metin, QStringLiteral("font-weight:600;")));
    QStringList ek;
    // Empty parts are skipped so that no stray separator appears: "A", "" and "B" give "A · B".
    for (const QString &k : {v.marka, v.model, v.tur})
      if (!k.isEmpty()) ek << k;
    h->addWidget(duzYazi(ek.join(QStringLiteral(" · ")), Rol::ikincil), 1);
    // A rented vehicle gets a label in place of the button, so its row offers no way to start al.
    if (v.kirada) {
      h->addWidget(duzYazi(QStringLiteral("Kirada"), Rol::ikincil, {}, QStringLiteral("kirada")));
    } else {
      const Json id = v.id;
      auto *d = markaDugme(
          QStringLiteral("Bu profile al"),
          [ben, id] {
            if (ben) [[maybe_unused]]
              auto t = ben->al(id);
          },
          true);
      d->setObjectName(QStringLiteral("profileAl"));
      h->addWidget(d);
    }
    satirlar << satir(s);
  }
  govde_->addWidget(beyazKutu(QList<QWidget *>(mesajSatirlari())
                              << baslikYazi(QStringLiteral("Araç")) << cizgiliListe(satirlar)));
}

// ---------------------------------------------------------------- Havuzlari

Havuzlari::Havuzlari(QString isletmeKodu, QString firmaKodu, QWidget *ust)
    : AktarListesi(std::move(isletmeKodu), std::move(firmaKodu), &firmalar_arka::firmaKurduguHavuzlar, ust) {
  setObjectName(QStringLiteral("Havuzlari"));
  baslat();
}

QCoro::Task<> Havuzlari::katil(Json havuz) {
  Json a = json::nesne("h", std::move(havuz));
  co_await yazipOku(ortak_havuz::katil, std::move(a), QStringLiteral("Katılma isteği gönderildi."));
}

// "kabul" is fixed to true: this section offers only acceptance of an invitation, not refusal.
QCoro::Task<> Havuzlari::davetiKabul(Json havuz) {
  Json a = json::nesne("h", std::move(havuz), "kabul", true);
  co_await yazipOku(ortak_havuz::davetiYanitla, std::move(a), QStringLiteral("Havuza katıldınız."));
}

void Havuzlari::ciz() {
  bilesenler::duzeniBosalt(govde_);
  QPointer<Havuzlari> ben(this);
  QList<QWidget *> satirlar;
  for (const Json &kayit : liste_) {
    const firmalar_arka::KurulanHavuz h = firmalar_arka::kurulanHavuz(kayit);
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("havuz"));
    auto *y = new QHBoxLayout(s);
    y->setContentsMargins(0, 0, 0, 0);
    y->addWidget(duzYazi(h.ad, Rol::metin, QStringLiteral("font-weight:600;")));
    y->addWidget(duzYazi(h.uye + QStringLiteral(" işletme"), Rol::ikincil), 1);
    const QString durum = h.durum;
    const Json kod = h.havuz;
    // The standing decides what the row offers: a member or a waiting request gets text only, an
    // invitation gets the accept button, and every other value, an empty one included, falls
    // through to the request to join.
    if (durum == QLatin1String("uye")) {
      y->addWidget(kucukRozet(QStringLiteral("Üyesiniz"), ogeler::Rol::basariKutusu));
    } else if (durum == QLatin1String("istek")) {
      y->addWidget(duzYazi(QStringLiteral("İstek bekliyor"), Rol::ikincil));
    } else if (durum == QLatin1String("davet")) {
      auto *d = markaDugme(
          QStringLiteral("Daveti kabul et"),
          [ben, kod] {
            if (ben) [[maybe_unused]]
              auto t = ben->davetiKabul(kod);
          },
          true);
      d->setObjectName(QStringLiteral("davetiKabul"));
      y->addWidget(d);
    } else {
      auto *d = markaDugme(
          QStringLiteral("Katılmak iste"),
          [ben, kod] {
            if (ben) [[maybe_unused]]
              auto t = ben->katil(kod);
          },
          true);
      d->setObjectName(QStringLiteral("katil"));
      y->addWidget(d);
    }
    satirlar << satir(s);
  }
  govde_->addWidget(beyazKutu(QList<QWidget *>(mesajSatirlari())
                              << baslikYazi(QStringLiteral("Ortak havuz")) << cizgiliListe(satirlar)));
}
