/*
 * Turns rental records and quotes into lines of text, and builds and runs the page that shows them
 * as a calendar, cards, renters and prices. The constructor creates the lasting widgets once,
 * draws them from empty lists and starts the first load. yukle() replaces the lists together and
 * calls the drawing methods, which read only members, so an action changes a member first and then
 * redraws. Cancelling, passing on fines and closing a handover form with a message end in a notice
 * and another load. Coroutines that outlast the page check a QPointer after each wait before they
 * touch a member.
 */
#include "kiralama/kiralama_sayfasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "kiralama/fiyatlar.h"
#include "kiralama/kiralama_arka.h"
#include "kiralama/kiralama_sozlesme.h"
#include "kiralama/kiralama_takvimi.h"
#include "kiralama/tutanak_formu.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using stok_ortak::sN;

namespace stok_kiralama {

// The comparisons are exact and use the same status strings as the button choice in
// kiralamaKarti(), so a new status has to be added in both places.
DurumRozeti durumRozeti(const QString &durum) {
  if (durum == QLatin1String("rezerve")) return {QStringLiteral("Rezerve"), ogeler::Rol::bilgiHap};
  if (durum == QLatin1String("teslim")) return {QStringLiteral("Kirada"), ogeler::Rol::uyariSeridi};
  if (durum == QLatin1String("iade")) return {QStringLiteral("İade edildi"), ogeler::Rol::basariKutusu};
  return {QStringLiteral("İptal"), ogeler::Rol::zeminIkincilHap};
}

QString degerMetni(const Json &deger) { return kiralama_arka::kiralamaMetni(deger); }

QString kiralamaSatiri(const kiralama_arka::KiralamaKaydi &k) {
  QString s = stok_ortak::gunSaat(k.baslangic) + QStringLiteral(" → ") + stok_ortak::gunSaat(k.bitis) +
              QStringLiteral(" · ") + k.gun + QStringLiteral(" gün · ") + para::tlYazi(k.fiyat);
  // The price's explanation follows in brackets unless it is missing or is the marker "elle",
  // which is kept out of the displayed line.
  if (k.fiyatAciklama && *k.fiyatAciklama != QLatin1String("elle"))
    s += QStringLiteral(" (") + *k.fiyatAciklama + QLatin1Char(')');
  // A deposit of 0 is left out rather than printed as a zero amount.
  if (k.depozito != 0) s += QStringLiteral(" · depozito ") + para::tlYazi(k.depozito);
  return s;
}

QString cikisSatiri(const kiralama_arka::KiralamaKaydi &k) {
  if (!k.cikis) return {};
  const auto &c = *k.cikis;
  QString s = QStringLiteral("Çıkış: ") + stok_ortak::trSayi(c.km) + QStringLiteral(" km · yakıt ") +
              c.yakit + QStringLiteral("/8");
  // With no damaged areas the line ends after the fuel level, for example "yakıt 4/8"; otherwise
  // the areas follow, joined by commas.
  if (!c.bolgeler.isEmpty()) s += QStringLiteral(" · hasar: ") + c.bolgeler.join(QStringLiteral(", "));
  return s;
}

QString donusSatiri(const kiralama_arka::KiralamaKaydi &k) {
  if (!k.donus) return {};
  const double km = k.donus->km;
  const double yapilan = km - (k.cikis ? k.cikis->km : 0);
  // Whole distances go through an integer Json so that they print without a decimal part: a return
  // at 12500 km after a handover at 12000 km gives 500.0, shown as 500, while 12.5 stays a double.
  // The 9e15 limit lies just under 2^53, up to which a double holds every whole number exactly,
  // and it keeps the cast well inside the range of qint64.
  return QStringLiteral("Dönüş: ") + stok_ortak::trSayi(km) + QStringLiteral(" km (") +
         degerMetni(Json(yapilan == std::trunc(yapilan) && std::abs(yapilan) < 9e15 ? Json(qint64(yapilan))
                                                                                    : Json(yapilan))) +
         QStringLiteral(" km yapıldı) · yakıt ") + k.donus->yakit + QStringLiteral("/8");
}

QString teklifMetni(const kiralama_arka::KiralamaTeklifi &t) {
  // The order decides what the user reads: an error hides everything else, then a clash with
  // another booking, then a missing price. Only a quote that passes all three is written out with
  // its amounts.
  if (t.hata) return *t.hata;
  if (t.cakisma) return *t.cakisma;
  const QString gun = stok_ortak::trSayi(t.gun);
  if (t.fiyatYok) return gun + QStringLiteral(" gün · bu aracın fiyatı yok; fiyatı aşağıya yazın.");
  // The price is optional in its own right, so it is tested again here; without one the line shows
  // 0 and empty brackets instead of reading an empty optional.
  QString s = gun + QStringLiteral(" gün · ") + para::tlYazi(t.fiyat ? t.fiyat->tutar : 0) +
              QStringLiteral(" (") + (t.fiyat ? t.fiyat->aciklama : QString()) + QLatin1Char(')');
  if (t.depozito != 0) s += QStringLiteral(" · depozito ") + para::tlYazi(t.depozito);
  // The number only decides whether the limit is mentioned; the text printed is the ready-made
  // kmLimitMetni.
  if (t.kmLimit != 0) s += QStringLiteral(" · ") + t.kmLimitMetni + QStringLiteral(" km dahil");
  return s;
}

// The name field takes the spare width and the amount stays at 96 pixels, so the amounts of
// several rows line up. The row does not react to its own remove button: whoever creates the row
// connects to kaldir() and takes it out of its list.
EkstraSatiri::EkstraSatiri(const QString &ad, const QString &tutar, QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("ekstraSatiri"));
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(6);
  ad_ = new QLineEdit(ad, this);
  stok_ortak::girdi(ad_, QStringLiteral("ör. Ek sürücü, Bebek koltuğu"));
  h->addWidget(ad_, 1);
  tutar_ = new QLineEdit(tutar, this);
  stok_ortak::girdi(tutar_, QStringLiteral("TL"));
  tutar_->setFixedWidth(96);
  h->addWidget(tutar_);
  kaldir_ = new QPushButton(QStringLiteral("✕"), this);
  kaldir_->setObjectName(QStringLiteral("ekstraKaldir"));
  kaldir_->setToolTip(QStringLiteral("Ekstrayı kaldır"));
  ogeler::rol(kaldir_, ogeler::Rol::tehlikeCizgi,
              QStringLiteral("QPushButton{font-size:12px;padding:2px 6px;}"));
  h->addWidget(kaldir_);
}

QLabel *kiralamaYazi(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust, bool sar) {
  return ogeler::duzYazi(metin, ust, rol, olcu, sar);
}

}  // namespace stok_kiralama

using stok_kiralama::cikisSatiri;
using stok_kiralama::degerMetni;
using stok_kiralama::donusSatiri;
using stok_kiralama::durumRozeti;
using stok_kiralama::DurumRozeti;
using stok_kiralama::EkstraSatiri;
using stok_kiralama::Fiyatlar;
using stok_kiralama::KiralamaTakvimi;
using stok_kiralama::kiralamaYazi;
using stok_kiralama::TutanakFormu;

// The order matters: the draw calls at the end use nearly every widget without a null check, so a
// new widget that they touch must be created above them. The calendar window starts at today's
// date.
KiralamaSayfasi::KiralamaSayfasi(Isletme isletme, QWidget *ust)
    : QWidget(ust), isletme_(std::move(isletme)), bas_(QDate::currentDate()) {
  // The runner has to exist before the first yukle(), and yuklemeSayisi() reads its counter.
  okuma_ = new bilesenler::Arkada(this);
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  kaydirma->setObjectName(QStringLiteral("kiralamaKaydirma"));
  dis->addWidget(kaydirma);
  auto *icerik = new QWidget(kaydirma);
  kaydirma->setWidget(icerik);
  govde_ = new QVBoxLayout(icerik);
  govde_->setContentsMargins(16, 16, 16, 16);
  govde_->setSpacing(12);
  govde_->addWidget(new BolumUstu(QStringLiteral("kiralama"), icerik));

  auto *satir = new QHBoxLayout;
  satir->setSpacing(6);
  // The pills have a layout of their own because haplariCiz() empties it on each draw; the button
  // for a new rental sits beside it and is left alone.
  haplar_ = new QHBoxLayout;
  haplar_->setSpacing(6);
  satir->addLayout(haplar_);
  satir->addStretch();
  auto *yeni = stok_ortak::kucukDugme(
      QStringLiteral("+ Yeni kiralama"), [this] { yeniAc(); }, true, std::nullopt, icerik);
  yeni->setObjectName(QStringLiteral("yeniKiralama"));
  satir->addWidget(yeni);
  govde_->addLayout(satir);

  // Both strips start with empty text and are hidden by the first seritleriCiz(), which runs
  // inside ciz() below.
  hataSeridi_ = new stok_ortak::MesajSeridi(QString(), true, icerik);
  govde_->addWidget(hataSeridi_);
  bildirimSeridi_ = new stok_ortak::MesajSeridi(QString(), false, icerik);
  govde_->addWidget(bildirimSeridi_);

  // Calendar card.
  auto *takvimIc = new QWidget(icerik);
  auto *ty = new QVBoxLayout(takvimIc);
  ty->setContentsMargins(0, 0, 0, 0);
  ty->setSpacing(8);
  auto *ust1 = new QHBoxLayout;
  auto *geri = stok_ortak::kucukDugme(
      QStringLiteral("‹ 1 hafta"), [this] { haftaKaydir(-7); }, false, std::nullopt, takvimIc);
  geri->setObjectName(QStringLiteral("oncekiHafta"));
  ust1->addWidget(geri);
  aralik_ = kiralamaYazi(QString(), ogeler::Rol::metin, QStringLiteral("font-size:13px;font-weight:600;"),
                         takvimIc);
  // kiralamaYazi() wraps by default; the date range has to stay on one line between the two week
  // buttons.
  aralik_->setWordWrap(false);
  aralik_->setObjectName(QStringLiteral("takvimAraligi"));
  ust1->addWidget(aralik_);
  auto *ileri = stok_ortak::kucukDugme(
      QStringLiteral("1 hafta ›"), [this] { haftaKaydir(7); }, false, std::nullopt, takvimIc);
  ileri->setObjectName(QStringLiteral("sonrakiHafta"));
  ust1->addWidget(ileri);
  ust1->addStretch();
  ty->addLayout(ust1);
  takvimBos_ = kiralamaYazi(
      QStringLiteral("Kiralık araç yok. Önce Araçlar'dan araç ekleyin, Fiyatlar'dan fiyat girin."),
      ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), takvimIc);
  ty->addWidget(takvimBos_);
  takvimKaydirma_ = bilesenler::kaydirmaAlani(takvimIc);
  takvimKaydirma_->setObjectName(QStringLiteral("takvimKaydirma"));
  // takvimiCiz() makes this area as tall as the calendar plus the horizontal bar, so it only needs
  // to scroll sideways.
  takvimKaydirma_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  takvimKaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  takvim_ = new KiralamaTakvimi(takvimKaydirma_);
  takvimKaydirma_->setWidget(takvim_);
  ty->addWidget(takvimKaydirma_);
  ty->addWidget(kiralamaYazi(QStringLiteral("Mavi: rezerve · Sarı: kirada · Yeşil: iade edildi. Boş güne "
                                            "tıklayınca o gün için kiralama açılır."),
                             ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"), takvimIc));
  takvimKarti_ = new stok_ortak::SKart(takvimIc, QMargins(12, 12, 12, 12), icerik);
  takvimKarti_->setObjectName(QStringLiteral("takvimKarti"));
  govde_->addWidget(takvimKarti_);
  // A click on a free day opens the form already filled with that car and day. A click on a booked
  // day only switches to the list tab and does not pick out the rental.
  connect(takvim_, &KiralamaTakvimi::bosGun, this, [this](qint64 arac, QDate gun) { yeniAc(arac, gun); });
  connect(takvim_, &KiralamaTakvimi::doluGun, this, [this] { sekmeSec(QStringLiteral("liste")); });

  // The forms, on every tab.
  formYeri_ = new QWidget(icerik);
  formYeriDuzeni_ = new QVBoxLayout(formYeri_);
  formYeriDuzeni_->setContentsMargins(0, 0, 0, 0);
  formYeriDuzeni_->setSpacing(12);
  govde_->addWidget(formYeri_);

  liste_ = new QWidget(icerik);
  liste_->setObjectName(QStringLiteral("kiralamaListesi"));
  // A layout constructed with a widget installs itself on it, so no member is kept; the drawing
  // code reaches it through layout(). The two containers below work the same way.
  new QVBoxLayout(liste_);
  liste_->layout()->setContentsMargins(0, 0, 0, 0);
  liste_->layout()->setSpacing(8);
  govde_->addWidget(liste_);
  musteriListesi_ = new QWidget(icerik);
  musteriListesi_->setObjectName(QStringLiteral("musteriListesi"));
  new QVBoxLayout(musteriListesi_);
  musteriListesi_->layout()->setContentsMargins(0, 0, 0, 0);
  govde_->addWidget(musteriListesi_);
  fiyatYeri_ = new QWidget(icerik);
  new QVBoxLayout(fiyatYeri_);
  fiyatYeri_->layout()->setContentsMargins(0, 0, 0, 0);
  govde_->addWidget(fiyatYeri_);
  govde_->addStretch(1);

  teklifZamani_ = new QTimer(this);
  // Starting a running QTimer again begins its interval anew, so a quick series of changes ends in
  // a single timeout and one quote request.
  teklifZamani_->setSingleShot(true);
  teklifZamani_->setInterval(250);
  // The request takes its own copy of the form together with the version it belongs to, so edits
  // made while the quote is under way do not change what was asked. Without a stored form the
  // timeout does nothing.
  connect(teklifZamani_, &QTimer::timeout, this, [this] {
    if (!teklifFormu_) return;
    bilesenler::arkada(teklifCagir(teklifSurumu_, *teklifFormu_), this);
  });

  // The lists are still empty here, so the page first shows its "none" texts; yukle() draws the
  // real data when the answers arrive.
  takvimiCiz();
  listeyiCiz();
  musteriListesiniCiz();
  ciz();
  bilesenler::arkada(yukle(), this);
}

// The timer is a child of the page and is deleted only by the base class, after the page's own
// members are gone. Stopping it first keeps its callback from running against them.
KiralamaSayfasi::~KiralamaSayfasi() { teklifZamani_->stop(); }

// These two getters are defined here because a QPointer needs the complete type to hand out its
// pointer, and the header only declares both classes.
TutanakFormu *KiralamaSayfasi::tutanak() const { return tutanak_; }
Fiyatlar *KiralamaSayfasi::fiyatSekmesi() const { return fiyatSekmesi_; }

// Searches the open renter form's key and field pairs. The result is nullptr for an unknown key
// and also while no renter form is open, since the list is empty then.
QLineEdit *KiralamaSayfasi::musteriAlani(const QString &anahtar) const {
  for (const auto &[a, e] : musteriAlanlari_)
    if (a == anahtar) return e;
  return nullptr;
}

// ---------------------------------------------------------------- loading

QCoro::Task<> KiralamaSayfasi::yukle() {
  // The window start is read when the load begins, so a later move of the calendar does not alter
  // this request; haftaKaydir() starts another one instead.
  const std::optional<kiralama_arka::KiralamaVerisi> o =
      co_await bilesenler::Arkada::bekle<kiralama_arka::KiralamaVerisi>(
          okuma_, kiralama_arka::kiralamaVerisi(isletme_.kod, stok_ortak::gunMetni(bas_),
                                                stok_kiralama::pencereGunu, 60));
  // None: a newer load has started since (the window moved again), whose
  // answers the page shows whenever they arrive, or the page is gone.
  if (!o) co_return;
  // A real error takes precedence over a malformed answer, which only has the general text.
  QString hataMetni;
  if (o->hata)
    hataMetni = stok_ortak::stokHata(o->hata);
  else if (o->bicimsiz)
    hataMetni = QStringLiteral("İşlem yapılamadı.");
  // The old lists stay on screen under the error strip. The signal is sent here too, so a listener
  // waiting for the load is also released when it fails.
  if (!hataMetni.isEmpty()) {
    hata_ = hataMetni;
    seritleriCiz();
    Q_EMIT yuklendi();
    co_return;
  }
  // All five lists are replaced before anything is drawn, so no drawing method sees a mix of old
  // and new data. The notice is left untouched: iptalEt(), cezaYansit() and tutanakBitti() set it
  // just before they reload, and it has to survive the load.
  takvimAraclari_ = o->takvim;
  araclar_ = o->araclar;
  kiralamalar_ = o->kiralamalar;
  musteriler_ = o->musteriler;
  fiyatlar_ = o->tarifeler;
  ++uygulanan_;
  takvimiCiz();
  listeyiCiz();
  musteriListesiniCiz();
  secimleriCiz();
  fiyatSekmesiniCiz();
  Q_EMIT yuklendi();
}

// Counts every load started, including failed and superseded ones, so it can be higher than
// uygulananYukleme().
int KiralamaSayfasi::yuklemeSayisi() const { return static_cast<int>(okuma_->baslatilan()); }

// ---------------------------------------------------------------- drawing

void KiralamaSayfasi::ciz() {
  // Switching tabs only shows and hides widgets that are already filled, without a load. The price
  // tab is the exception and is created or removed by fiyatSekmesiniCiz().
  haplariCiz();
  seritleriCiz();
  takvimKarti_->setVisible(sekme_ == QLatin1String("takvim"));
  liste_->setVisible(sekme_ == QLatin1String("liste"));
  musteriListesi_->setVisible(sekme_ == QLatin1String("musteri"));
  fiyatSekmesiniCiz();
}

void KiralamaSayfasi::haplariCiz() {
  bilesenler::duzeniBosalt(haplar_);
  static const QList<QPair<QString, QString>> sekmeler = {
      {QStringLiteral("Takvim"), QStringLiteral("takvim")},
      {QStringLiteral("Kiralamalar"), QStringLiteral("liste")},
      {QStringLiteral("Müşteriler"), QStringLiteral("musteri")},
      {QStringLiteral("Fiyatlar"), QStringLiteral("fiyat")}};
  for (const auto &[etiket, anahtar] : sekmeler) {
    // The callback needs its own string, and before C++20 a lambda cannot capture a structured
    // binding, so the key is copied into a plain variable. It also forms the object name, for
    // example "sekme_liste".
    const QString a = anahtar;
    auto *h = new stok_ortak::HapDugme(etiket, sekme_ == a, [this, a] { sekmeSec(a); });
    h->setObjectName(QStringLiteral("sekme_") + a);
    haplar_->addWidget(h);
  }
}

void KiralamaSayfasi::seritleriCiz() {
  // Each strip follows its member alone: empty text hides it. Code that changes hata_ or bildirim_
  // has to call this method for the change to show.
  hataSeridi_->etiket()->setText(hata_);
  hataSeridi_->setVisible(!hata_.isEmpty());
  bildirimSeridi_->etiket()->setText(bildirim_);
  bildirimSeridi_->setVisible(!bildirim_.isEmpty());
}

// The text must be one of the four keys in haplariCiz(). It is not checked, and any other value
// fails each comparison in ciz(), leaving no tab content visible.
void KiralamaSayfasi::sekmeSec(const QString &sekme) {
  sekme_ = sekme;
  ciz();
}

// The window moves and is redrawn at once with the cars of the last load, then the reload brings
// those of the new window. From 10 March, a step of 7 shows 17 March in the label before any
// answer has come.
void KiralamaSayfasi::haftaKaydir(int gun) {
  bas_ = bas_.addDays(gun);
  takvimiCiz();
  bilesenler::arkada(yukle(), this);
}

void KiralamaSayfasi::takvimiCiz() {
  aralik_->setText(stok_kiralama::aralikMetni(bas_));
  takvim_->ayarla(takvimAraclari_, bas_);
  const bool bos = takvimAraclari_.isEmpty();
  takvimBos_->setVisible(bos);
  takvimKaydirma_->setVisible(!bos);
  // The heights are read after ayarla(), so they belong to the cars just set. The scroll area adds
  // the horizontal bar's height whether or not the bar is showing; otherwise an appearing bar
  // would cover the bottom of the calendar, which cannot be scrolled vertically.
  takvim_->setFixedHeight(takvim_->sizeHint().height());
  takvimKaydirma_->setFixedHeight(takvim_->sizeHint().height() +
                                  takvimKaydirma_->horizontalScrollBar()->sizeHint().height());
}

// Builds one card without a parent; listeyiCiz() gives it one. The status decides the buttons:
// "rezerve" gets handover, edit, cancel and contract, "teslim" gets return, fines and contract,
// "iade" gets fines and contract, and "iptal" gets none.
QWidget *KiralamaSayfasi::kiralamaKarti(const kiralama_arka::KiralamaKaydi &k) {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(4);
  auto *ilk = new QHBoxLayout;
  ilk->setSpacing(8);
  ilk->addWidget(kiralamaYazi(k.plaka, ogeler::Rol::metin, QStringLiteral("font-weight:700;"), ic));
  QString kim = k.musteriAd;
  const QString &tel = k.musteriTel;
  // The separator is added only together with a phone number, so a renter without one leaves no
  // trailing dot.
  if (!tel.isEmpty()) kim += QStringLiteral(" · ") + tel;
  ilk->addWidget(kiralamaYazi(kim, ogeler::Rol::metin, QStringLiteral("font-size:13px;"), ic));
  const QString &durum = k.durum;
  const DurumRozeti r = durumRozeti(durum);
  auto *rozet = new ogeler::Rozet(r.metin, r.rol, false, ic);
  rozet->setObjectName(QStringLiteral("durumRozeti"));
  ilk->addWidget(rozet);
  if (k.gecikti) {
    auto *g = new ogeler::Rozet(QStringLiteral("Dönüş gecikti"), ogeler::Rol::hataHap, false, ic);
    g->setObjectName(QStringLiteral("gecikmeRozeti"));
    ilk->addWidget(g);
  }
  ilk->addStretch();
  // This is the total k.toplam, while the grey line below shows k.fiyat, a separate value of the
  // record.
  ilk->addWidget(
      kiralamaYazi(para::tlYazi(k.toplam), ogeler::Rol::metin, QStringLiteral("font-weight:600;"), ic));
  y->addLayout(ilk);
  y->addWidget(kiralamaYazi(stok_kiralama::kiralamaSatiri(k), ogeler::Rol::ikincil,
                            QStringLiteral("font-size:13px;"), ic));
  if (!k.ekstralar.isEmpty()) {
    QStringList l;
    for (const kiralama_arka::KiralamaKaydi::Ekstra &e : k.ekstralar)
      l << e.ad + QLatin1Char(' ') + para::tlYazi(e.tutar);
    y->addWidget(kiralamaYazi(QStringLiteral("Ekstralar: ") + l.join(QStringLiteral(", ")),
                              ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic));
  }
  // An empty text means that the record has no handover, or below no return, so no blank label is
  // added.
  if (const QString c = cikisSatiri(k); !c.isEmpty())
    y->addWidget(kiralamaYazi(c, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic));
  if (const QString d = donusSatiri(k); !d.isEmpty())
    y->addWidget(kiralamaYazi(d, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), ic));
  for (const kiralama_arka::KiralamaKaydi::Fark &f : k.farklar) {
    auto *l = kiralamaYazi(QStringLiteral("+ ") + f.aciklama + QStringLiteral(": ") + para::tlYazi(f.tutar),
                           ogeler::Rol::uyari, QStringLiteral("font-size:12px;"), ic);
    l->setObjectName(QStringLiteral("fark"));
    y->addWidget(l);
  }
  auto *dugmeler = new QHBoxLayout;
  dugmeler->setSpacing(6);
  // The button callbacks outlive this call, whereas k refers to an element of kiralamalar_, which
  // the next load replaces. Each callback therefore captures its own copy of the record.
  const kiralama_arka::KiralamaKaydi kopya = k;
  // Capturing by reference is fine for this helper because it is called only before the method
  // returns; the callback it is given is moved into the button.
  auto dugme = [&](const QString &ad, const QString &etiket, std::function<void()> f, bool dolu,
                   std::optional<ogeler::Rol> rol = std::nullopt) {
    auto *b = stok_ortak::kucukDugme(etiket, std::move(f), dolu, rol, ic);
    b->setObjectName(ad);
    dugmeler->addWidget(b);
  };
  if (durum == QLatin1String("rezerve")) {
    dugme(
        QStringLiteral("teslimEt"), QStringLiteral("Teslim et"),
        [this, kopya] { tutanakAc(QStringLiteral("teslim"), kopya); }, true);
    // The pointer passed on refers to the copy held by this callback, so it is valid during the
    // call but must not be kept afterwards: the button goes when the list is redrawn.
    dugme(
        QStringLiteral("duzenle"), QStringLiteral("Düzenle"),
        [this, kopya] { yeniAc(std::nullopt, std::nullopt, &kopya); }, false);
    dugme(
        QStringLiteral("iptal"), QStringLiteral("İptal"),
        [this, kopya] { bilesenler::arkada(iptalEt(kopya.kimlikHam), this); }, false,
        ogeler::Rol::tehlikeCizgi);
  }
  if (durum == QLatin1String("teslim"))
    dugme(
        QStringLiteral("iadeAl"), QStringLiteral("İade al"),
        [this, kopya] { tutanakAc(QStringLiteral("iade"), kopya); }, true, ogeler::Rol::basariDugmesi);
  if (durum == QLatin1String("teslim") || durum == QLatin1String("iade"))
    dugme(
        QStringLiteral("cezaYansit"), QStringLiteral("Ceza / HGS yansıt"),
        [this, kopya] { bilesenler::arkada(cezaYansit(kopya), this); }, false);
  if (durum != QLatin1String("iptal"))
    dugme(
        QStringLiteral("sozlesme"), QStringLiteral("Sözleşme yazdır"),
        [this, kopya] {
          bilesenler::arkada(
              stok_kiralama_sozlesme::kiralamaSozlesmesiAc(this, isletme_.kod, kopya.kimlikHam), this);
        },
        false);
  dugmeler->addStretch();
  y->addLayout(dugmeler);
  auto *kart = new stok_ortak::SKart(ic, QMargins(12, 12, 12, 12));
  kart->setObjectName(QStringLiteral("kiralamaKarti"));
  return kart;
}

void KiralamaSayfasi::listeyiCiz() {
  // The cards are built anew on each draw, so nothing outside may hold on to a card or its buttons
  // across a load.
  bilesenler::duzeniBosalt(liste_->layout());
  if (kiralamalar_.isEmpty()) {
    liste_->layout()->addWidget(kiralamaYazi(QStringLiteral("Kiralama yok."), ogeler::Rol::ikincil,
                                             QStringLiteral("font-size:13px;"), liste_));
    return;
  }
  // The const view keeps the loop from detaching, and so deep copying, the implicitly shared
  // QList.
  for (const kiralama_arka::KiralamaKaydi &k : std::as_const(kiralamalar_)) {
    QWidget *kart = kiralamaKarti(k);
    kart->setParent(liste_);
    liste_->layout()->addWidget(kart);
  }
}

// ---------------------------------------------------------------- cancelling, fines

QCoro::Task<> KiralamaSayfasi::iptalEt(Json kiralama) {
  // The page can be destroyed while the call is waiting, so each later use goes through this
  // pointer after a check. The identifier is taken by value, so the coroutine owns it even when
  // the card that started it is gone.
  QPointer<KiralamaSayfasi> ben(this);
  // An error from an earlier attempt is removed first, so that whatever the strip shows afterwards
  // belongs to this one.
  hata_.clear();
  seritleriCiz();
  try {
    co_await kiralama_arka::kiralamaIptal(isletme_.kod, kiralama);
  } catch (...) {
    if (!ben) co_return;
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
    ben->seritleriCiz();
    co_return;
  }
  if (!ben) co_return;
  ben->bildirim_ = QStringLiteral("Rezervasyon iptal edildi.");
  ben->seritleriCiz();
  // The card's new status is not set by hand; it comes with the reload.
  co_await ben->yukle();
}

QCoro::Task<> KiralamaSayfasi::cezaYansit(kiralama_arka::KiralamaKaydi kiralama) {
  QPointer<KiralamaSayfasi> ben(this);
  // Copied before the first wait so that the calls in the loop need no member of the page.
  const QString kod = isletme_.kod;
  QList<kiralama_arka::KiralikAracKaydi> kayitlar;
  try {
    kayitlar = co_await kiralama_arka::kiralikAracKayitlari(kiralama.aracHam, 365);
  } catch (...) {
    // A failed read counts as a vehicle without records; nothing is shown.
    kayitlar.clear();
  }
  if (!ben) co_return;
  // Picks the records that belong to this rental. With none, the user gets a hint and nothing is
  // written.
  const QList<Json> gidecek = kiralama_arka::yansitilacaklar(kiralama, kayitlar);
  if (gidecek.isEmpty()) {
    ben->bildirim_ =
        QStringLiteral("Bu araçta yansıtılacak ceza / HGS kaydı yok. Önce Araçlar'dan ceza kaydını girin.");
    ben->seritleriCiz();
    co_return;
  }
  for (const Json &id : gidecek) {
    // The exception is stored so that the page check comes first for success and failure alike,
    // and the decision is made outside the handler. It is declared inside the loop, so each record
    // starts without an error.
    std::exception_ptr hata;
    try {
      co_await kiralama_arka::kiralamaCezaYansit(kod, id);
    } catch (...) {
      hata = std::current_exception();
    }
    if (!ben) co_return;
    if (!hata) continue;
    // The phrases looked for below may be in the user text or in the exception's own message, so
    // both are joined before the search.
    QString tam = paketler::hataMetni(hata);
    try {
      std::rethrow_exception(hata);
    } catch (const std::exception &e) {
      tam += QLatin1Char(' ') + QString::fromUtf8(e.what());
    } catch (...) {
      // Not a standard exception: its user text above is all there is.
    }
    // Two refusals count as nothing to do: the car was not on rent then, or the record has already
    // been passed on. With three records of which the second answers "zaten", the first and third
    // are still sent. The match depends on the exact wording and case of the message, so a changed
    // phrase would end the loop below as an error.
    if (tam.contains(QStringLiteral("kirada değil")) || tam.contains(QStringLiteral("zaten"))) continue;
    // Any other error is shown and ends the loop; records handled before it keep their result.
    ben->hata_ = stok_ortak::stokHata(hata);
    ben->seritleriCiz();
    co_return;
  }
  ben->bildirim_ = QStringLiteral("O tarihlerdeki ceza / HGS kayıtları kiralamaya yansıtıldı.");
  ben->seritleriCiz();
  co_await ben->yukle();
}

// ---------------------------------------------------------------- protocol, prices

void KiralamaSayfasi::tutanakAc(const QString &asama, const kiralama_arka::KiralamaKaydi &kiralama) {
  // Only one handover or return form is open at a time, so an earlier one is removed along with
  // anything typed into it.
  if (tutanak_) bilesenler::cikarSonraSil(tutanak_);
  auto *t = new TutanakFormu(isletme_.kod, kiralama.tutanak, asama, formYeri_);
  // The name joins the rental's id and the stage: id "12" with "teslim" gives "12teslim".
  t->setObjectName(kiralama.id + asama);
  connect(t, &TutanakFormu::bitti, this, [this](std::optional<QString> m) { tutanakBitti(std::move(m)); });
  tutanak_ = t;
  formYeriDuzeni_->addWidget(t);
}

// The form closes in either case. No message means it was closed without a result, so the page
// stays as it is; a message becomes the notice and starts a reload.
void KiralamaSayfasi::tutanakBitti(std::optional<QString> mesaj) {
  if (tutanak_) bilesenler::cikarSonraSil(tutanak_);
  // Cleared explicitly so that tutanak() returns null at once, without waiting for the form's
  // deletion to reset the QPointer.
  tutanak_ = nullptr;
  if (!mesaj) return;
  bildirim_ = *mesaj;
  seritleriCiz();
  bilesenler::arkada(yukle(), this);
}

void KiralamaSayfasi::fiyatSekmesiniCiz() {
  // The price widget exists only while its tab is selected, so leaving the tab discards unsaved
  // input there and coming back builds a new one.
  if (sekme_ != QLatin1String("fiyat")) {
    if (fiyatSekmesi_) bilesenler::cikarSonraSil(fiyatSekmesi_);
    fiyatSekmesi_ = nullptr;
    fiyatYeri_->setVisible(false);
    return;
  }
  fiyatYeri_->setVisible(true);
  if (!fiyatSekmesi_) {
    // The tab gets the page's own load as its callback. That load ends up here again, finds the
    // widget present and only passes it the new lists.
    fiyatSekmesi_ = new Fiyatlar(
        isletme_.kod, [this]() -> QCoro::Task<> { return yukle(); }, fiyatYeri_);
    fiyatYeri_->layout()->addWidget(fiyatSekmesi_);
  }
  // Runs for a new widget as well as an existing one, so a load while the tab is open refreshes
  // the prices without rebuilding the tab.
  fiyatSekmesi_->ayarla(araclar_, fiyatlar_);
}
