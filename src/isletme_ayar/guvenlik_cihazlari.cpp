/*
 * Draws the box where an owner registers security sensors, gets a link address for each, tests it
 * and sees the latest events. ciz() rebuilds the whole card from members: durum_ (the server's
 * state), hata_, mesaj_, the two fold flags and the form's values. Server calls other than the
 * test go through calistir(), which stores the new state or the error and redraws. The three text
 * fields live as long as the box and are lent to the form, so a redraw does not lose what was
 * typed.
 */
#include "isletme_ayar/guvenlik_cihazlari.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "isletme_ayar/cihaz_penceresi.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using namespace isletme_ayar_cihazlar;

namespace {

// How long dene() lets a test call run, in milliseconds. One value is shared by all boxes in the
// process.
std::chrono::milliseconds denemeSuresi{15000};

// A tappable header line, "▾ …" while `acik`, else "▸ …"; a tap turns
// `acik` over and draws again.
QLabel *acilirBaslik(bool &acik, const QString &m, std::function<void()> ciz, QWidget *ust) {
  // The flag is captured by reference, so it must outlive the label; both callers pass a member of
  // the box. The arrow is fixed when the label is made, so it turns only because ciz() builds a
  // new one.
  auto *l = new bilesenler::Tiklanir<QLabel>(
      [&acik, ciz = std::move(ciz)] {
        acik = !acik;
        ciz();
      },
      (acik ? QStringLiteral("▾") : QStringLiteral("▸")) + m, ust);
  // Shows the text literally, without Qt guessing whether it is markup.
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

// Changes the limit for every box, from the next test on; a test already running keeps the limit
// it read at its start.
void GuvenlikCihazlariKutusu::denemeSuresiAyarla(std::chrono::milliseconds sure) { denemeSuresi = sure; }

// Finds the setup hint for a sensor kind by its code. An unknown or missing kind gives an empty
// string, and _cihazKarti() then leaves the hint out.
QString GuvenlikCihazlariKutusu::turIpucu(const QString &tur) {
  // Static, so the table is built once, although the lookup runs for each device on every redraw.
  static const QList<QPair<QString, QString>> t{
      {QStringLiteral("alarm"),
       QStringLiteral(
           "Alarm panelinin \"olayda adres çağır / webhook\" ayarına ya da akıllı ev uygulamasının "
           "otomasyonuna adresi girin.")},
      {QStringLiteral("kamera"),
       QStringLiteral(
           "Kameranın hareket / insan algılama olayında adresi çağırmasını ayarlayın; canlı izleme "
           "adresini ayrıca girerseniz uyarıda \"Kamerayı aç\" çıkar.")},
      {QStringLiteral("gaz"),
       QStringLiteral("Akıllı gaz dedektörünün uygulamasında (Tuya / Smart Life, Home Assistant…) \"gaz "
                      "algılandı\" otomasyonuna adresi çağırma adımı ekleyin.")},
      {QStringLiteral("duman"),
       QStringLiteral(
           "Duman dedektörünün uygulamasında \"duman algılandı\" otomasyonuna adresi çağırma adımı "
           "ekleyin.")},
      {QStringLiteral("co"),
       QStringLiteral(
           "Karbonmonoksit dedektörünün \"CO algılandı\" olayına adresi çağırma adımı ekleyin (mangal / "
           "ocak olan mutfaklar).")},
      {QStringLiteral("sicaklik"),
       QStringLiteral(
           "Sıcaklık sensöründe (Shelly H&T, Sonoff TH…) eşik koyun (ör. soğuk oda 8 °C'yi geçince); "
           "eşik aşılınca adres çağrılsın.")},
      {QStringLiteral("elektrik"),
       QStringLiteral(
           "Elektrik kesintisini bildiren cihaz (akıllı priz, UPS) kesinti olayında adresi çağırsın; "
           "elektrik gelince sonuna &durum=normal ile.")},
      {QStringLiteral("su"),
       QStringLiteral(
           "Su baskını sensörünün \"su algılandı\" olayına adresi çağırma adımı ekleyin (depo, bodrum, "
           "kazan dairesi).")},
      {QStringLiteral("kapi"),
       QStringLiteral(
           "Kapı / pencere sensörünün \"açıldı\" olayına ekleyin; otomasyonu yalnız kapalı saatlerde "
           "çalışacak şekilde kurun.")},
      {QStringLiteral("kepenk"),
       QStringLiteral(
           "Kepenge ya da para kasasına takılan açılma sensörünün \"açıldı\" olayına ekleyin; yalnız "
           "kapalı saatlerde çalışsın.")},
      {QStringLiteral("cam"), QStringLiteral("Cam kırılma sensörünün olayına adresi çağırma adımı ekleyin.")},
      {QStringLiteral("hareket"),
       QStringLiteral(
           "Hareket sensörünü yalnız kapalı saatlerde çalışacak otomasyona bağlayın; aksi hâlde gün "
           "içinde sürekli uyarır.")},
      {QStringLiteral("panik"),
       QStringLiteral(
           "Kasanın altına koyduğunuz kablosuz düğmenin (Shelly Button, Zigbee düğme…) basılma olayında "
           "adres çağrılsın.")},
  };
  for (const auto &p : t)
    if (p.first == tur) return p.second;
  return {};
}

// Creates the lasting widgets, draws once and starts the first read. With neither a state nor an
// error yet, that first draw leaves the card hidden.
GuvenlikCihazlariKutusu::GuvenlikCihazlariKutusu(QString kod, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("GuvenlikCihazlariKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  govde_ = new QFrame(this);
  govde_->setObjectName(QStringLiteral("guvenlikKarti"));
  ogeler::rol(govde_, ogeler::Rol::kart, QStringLiteral("#guvenlikKarti{border-radius:16px;}"));
  dis->addWidget(govde_);
  // The fields belong to the box and not to the form, which is thrown away and rebuilt on each
  // redraw.
  ad_ = new QLineEdit(this);
  ad_->setObjectName(QStringLiteral("guvenlikAd"));
  ad_->setMaxLength(60);
  ad_->setPlaceholderText(QStringLiteral("ör. Mutfak gaz dedektörü"));
  yer_ = new QLineEdit(this);
  yer_->setObjectName(QStringLiteral("guvenlikYer"));
  yer_->setMaxLength(80);
  yer_->setPlaceholderText(QStringLiteral("ör. Depo, arka kapı"));
  kamera_ = new QLineEdit(this);
  kamera_->setObjectName(QStringLiteral("guvenlikKamera"));
  kamera_->setPlaceholderText(QStringLiteral("https://…"));
  // They have no place in a layout until the form takes them in, and would otherwise appear loose
  // on top of the box.
  for (QWidget *w :
       {static_cast<QWidget *>(ad_), static_cast<QWidget *>(yer_), static_cast<QWidget *>(kamera_)})
    w->hide();
  ciz();
  bilesenler::arkada(yukle(), this);
}

// Passes false for temizle, so an error on screen stays until the answer arrives, and true for
// okuma, so a good answer clears it.
QCoro::Task<> GuvenlikCihazlariKutusu::yukle() {
  co_await calistir(isletme_ayar_arka::guvenlikDurumu(kod_), false, true);
}

// Awaits a call that the caller has already started and turns its outcome into state. Returns true
// when no error text came, even if the answer held no state, and false after a failure or when the
// box is gone. Callers use the result to decide whether to go on, as kaydet() does before closing
// the form.
QCoro::Task<bool> GuvenlikCihazlariKutusu::calistir(QCoro::Task<std::optional<Durum>> is, bool temizle,
                                                    bool okuma) {
  QPointer<GuvenlikCihazlariKutusu> ben(this);
  // Takes the previous error off the screen while the new call is still running.
  if (temizle) {
    hata_.clear();
    ciz();
  }
  std::optional<Durum> d;
  QString hata;
  try {
    d = co_await std::move(is);
  } catch (...) {
    hata = islemHatasi(std::current_exception());
  }
  // The box was destroyed during the wait; no member may be read any more.
  if (!ben) co_return false;
  // The state the call answered with, or its failure's text. An answer that
  // is no state keeps the one shown: a read says so, a change that went
  // through reads the sensors again.
  if (!hata.isEmpty()) {
    hata_ = hata;
  } else if (d) {
    durum_ = std::move(d);
    // Only a read clears the error here. For a change, an old error goes at the start, through
    // temizle.
    if (okuma) hata_.clear();
  } else if (okuma) {
    hata_ = QStringLiteral("Güvenlik cihazları okunamadı.");
  } else {
    // The change was accepted but brought no state, so the card would show old data. This goes to
    // yukle(), whose okuma is true, so an answer without a state ends in a message there and not
    // in another round.
    bilesenler::arkada(yukle(), this);
  }
  ciz();
  co_return hata.isEmpty();
}

// Opens the form, filled from a device or blank for a new one. It overwrites all three fields, so
// pressing edit on another device replaces what was typed before.
void GuvenlikCihazlariKutusu::formAc(const std::optional<Cihaz> &c) {
  if (c) {
    form_ = c->no;
    // A device without a kind starts with "gaz", the same default a new one gets.
    formTur_ = c->tur.value_or(QStringLiteral("gaz"));
    formAktif_ = c->aktif;
    ad_->setText(c->ad);
    yer_->setText(c->konum);
    kamera_->setText(c->kameraAdresi);
  } else {
    // Sets form_ to hold an empty number: the form is open, but for no existing device. An unset
    // form_ means that it is closed.
    form_ = std::optional<qint64>();
    formTur_ = QStringLiteral("gaz");
    formAktif_ = true;
    ad_->clear();
    yer_->clear();
    kamera_->clear();
  }
  ciz();
}

// Saves the open form and closes it only on success; after a failure the form and its text stay,
// with the error above.
QCoro::Task<> GuvenlikCihazlariKutusu::kaydet() {
  if (!form_) co_return;
  QPointer<GuvenlikCihazlariKutusu> ben(this);
  // All values are copied before the first wait, so typing during the call does not alter what is
  // sent.
  isletme_ayar_arka::GuvenlikFormu f{*form_,       ad_->text(),     formTur_,
                                     yer_->text(), kamera_->text(), formAktif_};
  const bool tamam = co_await calistir(isletme_ayar_arka::guvenlikCihaziKaydet(kod_, std::move(f)));
  if (!ben || !tamam) co_return;
  // calistir() has already redrawn with the form still open, so a second draw is needed to remove
  // it.
  ben->form_.reset();
  ben->ciz();
}

// Takes the device by value: durum_ may be replaced while the question is open, and a reference
// into it would then dangle.
QCoro::Task<> GuvenlikCihazlariKutusu::sil(Cihaz c) {
  QPointer<GuvenlikCihazlariKutusu> ben(this);
  const QString soru = c.ad + QStringLiteral(" silinsin mi?");
  const QString evet = QStringLiteral("Sil");
  const bool tamam = co_await bilesenler::onayIste(this, soru, evet, true);
  // The answer is no, or the box vanished while the question was open; either way nothing is sent.
  if (!tamam || !ben) co_return;
  co_await ben->calistir(isletme_ayar_arka::guvenlikCihaziSil(ben->kod_, c.id));
}

// Asks before replacing the address because a device still set to the old one stops reaching the
// server until the new one is entered. The new address arrives with the state that calistir()
// stores.
QCoro::Task<> GuvenlikCihazlariKutusu::yenile(Cihaz c) {
  QPointer<GuvenlikCihazlariKutusu> ben(this);
  const QString soru =
      QStringLiteral("Adres yenilensin mi? Eski adres çalışmaz; cihaza yenisini girmeniz gerekir.");
  const bool tamam = co_await bilesenler::onayIste(this, soru);
  if (!tamam || !ben) co_return;
  co_await ben->calistir(isletme_ayar_arka::guvenlikAdresiYenile(ben->kod_, c.id));
}

// Calls the device's own address as the device would, marked as a test. It does not use
// calistir(), because the outcome goes into mesaj_ and not into hata_.
QCoro::Task<> GuvenlikCihazlariKutusu::dene(Cihaz c) {
  if (!c.adres) co_return;
  QPointer<GuvenlikCihazlariKutusu> ben(this);
  mesaj_.clear();
  ciz();
  // The suffix starts with "&", so it relies on the address already having a query part. Strict
  // mode makes a malformed address an invalid URL where the default mode would try to correct it.
  const QUrl adres(*c.adres + QStringLiteral("&durum=test"), QUrl::StrictMode);
  const int sure = int(denemeSuresi.count());
  // A refusal, no answer or no web address: the message says ": denenemedi."
  const bool gitti = co_await isletme_ayar_arka::guvenlikDenemesi(adres, sure);
  if (!ben) co_return;
  ben->mesaj_ = c.ad + (gitti ? QStringLiteral(": deneme bildirimi gönderildi (alarm çalmaz).")
                              : QStringLiteral(": denenemedi."));
  ben->ciz();
  // Runs after a failed test too. A read error lands in hata_, so the test's message stays beside
  // it.
  co_await ben->yukle();
}

// The result goes into mesaj_, and the redraw shows it above the devices.
void GuvenlikCihazlariKutusu::kopyala(const QString &adres) {
  QClipboard *p = QGuiApplication::clipboard();
  p->setText(adres);
  // Read back: a clipboard that refused leaves another text.
  mesaj_ = p->text() == adres ? QStringLiteral("Adres kopyalandı.")
                              : QStringLiteral("Kopyalanamadı; adresi seçip kopyalayın.");
  ciz();
}

// Redraws the card in a fixed order: introduction, guide, error, message, devices, then the add
// button or the form, then events. Every handler that changes a member ends here.
void GuvenlikCihazlariKutusu::ciz() {
  // The three fields are passed along to be kept out of the clearing, since the same objects go
  // into the next form.
  auto *y = cihaz_penceresi::yenidenBasla(govde_, this, {ad_, yer_, kamera_}, 16, 12);
  if (!durum_) {
    // Without a state the card shows only a failure; while the first read runs it stays hidden.
    govde_->setVisible(!hata_.isEmpty());
    if (!hata_.isEmpty()) y->addWidget(cihaz_penceresi::hataSatiri(hata_, govde_));
    return;
  }
  govde_->show();
  girisYazilari(y);
  y->addWidget(rehberKutusu());
  if (!hata_.isEmpty()) y->addWidget(cihaz_penceresi::hataSatiri(hata_, govde_));
  if (!mesaj_.isEmpty())
    y->addWidget(cihazYazi(mesaj_, govde_, ogeler::Rol::basariKoyu, {}, QStringLiteral("mesaj")));
  for (const Cihaz &c : durum_->cihazlar) y->addWidget(_cihazKarti(c, govde_));
  // The button and the form exclude each other, so a second new device cannot be started while a
  // form is open.
  if (!form_) {
    auto *ekle = new QPushButton(QStringLiteral("+ Cihaz ekle"), govde_);
    ekle->setObjectName(QStringLiteral("cihazEkle"));
    ogeler::rol(ekle, ogeler::Rol::markaCizgili,
                QStringLiteral("QPushButton{border-radius:8px;padding:4px 12px;font-weight:500;}"));
    connect(ekle, &QPushButton::clicked, this, [this] { formAc(std::nullopt); });
    y->addWidget(ekle, 0, Qt::AlignLeft);
  } else {
    y->addWidget(_formKutusu(govde_));
  }
  olaylarBolumu(y);
}

// The title, what the devices do and the warning that they are only an extra.
void GuvenlikCihazlariKutusu::girisYazilari(QVBoxLayout *y) {
  y->addWidget(cihazYazi(QStringLiteral("Güvenlik cihazları ve acil uyarı"), govde_,
                         QStringLiteral("font-size:18px;font-weight:600;"), QStringLiteral("baslik")));
  auto *giris = new QLabel(govde_);
  giris->setWordWrap(true);
  giris->setTextFormat(Qt::RichText);
  // The plain parts are escaped one by one and the bold tag is added between them; escaping the
  // joined text would show the tag as letters.
  giris->setText(
      QStringLiteral(
          "Alarm, kamera, gaz kaçağı ve duman dedektörü gibi cihazlarınızı bağlayın: cihaz bir şey "
          "algılayınca bütün patron uygulamalarınıza (telefon, web, Windows; bütün işletme "
          "profilleriniz) alarm sesli ")
          .toHtmlEscaped() +
      QStringLiteral("<b>acil uyarı</b>") +
      QStringLiteral(" gider. Biri \"Gördüm\" deyince öbür cihazlarda susar.").toHtmlEscaped());
  ogeler::rol(giris, ogeler::Rol::ikincil);
  y->addWidget(giris);
  auto *uyari = cihazYazi(
      QStringLiteral(
          "Bu uyarı ek bir önlemdir; itfaiye, polis ve doğal gaz acil hattının yerini tutmaz (112, 187). "
          "Cihaz internete bağlı olmalı ve olayda adres çağırabilmelidir (çoğu akıllı alarm, Tuya / Smart "
          "Life, Home Assistant, IFTTT ve kameralar yapabilir). Acil uyarıyı yalnız cihazlar gönderir; "
          "elle gönderilmez."),
      govde_, ogeler::Rol::uyariSeridi, QStringLiteral("font-size:12px;padding:8px;border-radius:8px;"));
  y->addWidget(uyari);
}

// The guide: the steps and the ways of connecting a device, folded by default.
QFrame *GuvenlikCihazlariKutusu::rehberKutusu() {
  // Builds the frame on each draw, but its body only while yardimAcik_ is set. The flag is a
  // member, so an opened guide stays open when a save or a test redraws the card.
  auto *rehber = new QFrame(govde_);
  rehber->setObjectName(QStringLiteral("rehber"));
  ogeler::rol(rehber, ogeler::Rol::inceCerceve, QStringLiteral("#rehber{border-radius:8px;}"));
  auto *ry = new QVBoxLayout(rehber);
  ry->setContentsMargins(10, 8, 10, 8);
  ry->setSpacing(6);
  auto *rb = acilirBaslik(
      yardimAcik_, QStringLiteral(" Cihazımı nasıl bağlarım?"), [this] { ciz(); }, rehber);
  rb->setObjectName(QStringLiteral("yardim"));
  ry->addWidget(rb);
  if (yardimAcik_) {
    ry->addWidget(
        cihazYazi(QStringLiteral(
                      "1. Aşağıdan \"+ Cihaz ekle\" deyin; her cihaza gizli bir bağlantı adresi verilir.\n2. "
                      "Adresi kopyalayıp cihazın ya da akıllı ev uygulamasının olay ayarına girin (aşağıdaki "
                      "yollardan biri).\n3. \"Dene\" ile bağlantıyı görün (alarm çalmaz); cihaz gerçekten "
                      "algılayınca bütün patron uygulamalarınızda alarm çalar."),
                  rehber, QStringLiteral("font-size:12px;margin-left:8px;"), QStringLiteral("adimlar")));
    static const QList<QPair<QString, QString>> yollar{
        {QStringLiteral("Home Assistant"),
         QStringLiteral(
             "Otomasyon › Eylem: \"RESTful komut\" ya da \"Webhook çağır\" ile adresi POST edin. Zigbee / "
             "Wi-Fi sensörlerin çoğu bağlanır; en güvenilir yol.")},
        {QStringLiteral("IFTTT"),
         QStringLiteral("\"If\": Smart Life / SmartThings / Ring cihaz olayı; \"Then\": "
                        "Webhooks › Make a web request (adres, POST).")},
        {QStringLiteral("Shelly cihazları"),
         QStringLiteral("Cihaz sayfası › Actions (Eylemler) › olay (ör. kapı açıldı, sıcaklık eşiği, düğmeye "
                        "basıldı) › URL kutusuna adresi girin.")},
        {QStringLiteral("Kamera (Hikvision, Dahua…)"),
         QStringLiteral(
             "Olay / Alarm ayarları › \"HTTP bildirimi\" ya da \"Alarm sunucusu\" kısmına adresi girin; "
             "hareket / insan algılama olayını seçin.")},
        {QStringLiteral("Alarm paneli (Ajax, Paradox…)"),
         QStringLiteral(
             "Panel webhook / HTTP bildirimi destekliyorsa adresi oraya girin; desteklemiyorsa panelin "
             "uygulamasını IFTTT ya da Home Assistant'a bağlayın.")},
    };
    for (const auto &yl : yollar) {
      auto *l = new QLabel(rehber);
      l->setWordWrap(true);
      l->setTextFormat(Qt::RichText);
      // Name and text are escaped separately, so that only the bold tags added here act as markup.
      l->setText(QStringLiteral("<b>") + yl.first.toHtmlEscaped() + QStringLiteral("</b>: ") +
                 yl.second.toHtmlEscaped());
      tema::stilVer(l, QStringLiteral("QLabel{font-size:12px;}"));
      ry->addWidget(l);
    }
    ry->addWidget(cihazYazi(
        QStringLiteral(
            "Adres olduğu gibi çağrılınca alarm; sonuna &durum=test deneme, &durum=normal \"düzeldi\" "
            "bilgisi."),
        rehber, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  }
  return rehber;
}

// The latest events, folded under their count.
void GuvenlikCihazlariKutusu::olaylarBolumu(QVBoxLayout *y) {
  // A reference into durum_, good for this draw only. The handlers below capture this and not the
  // list.
  const QList<isletme_ayar_arka::GuvenlikOlayi> &olaylar = durum_->olaylar;
  // With no events the heading is left out too, so there is never one with a count of 0.
  if (!olaylar.isEmpty()) {
    auto *ob = acilirBaslik(
        olaylarAcik_, QStringLiteral(" Son olaylar (") + QString::number(olaylar.size()) + QLatin1Char(')'),
        [this] { ciz(); }, govde_);
    ob->setObjectName(QStringLiteral("olaylar"));
    y->addWidget(ob);
    if (olaylarAcik_) {
      cihaz_penceresi::satirlar(
          y, govde_, olaylar, [this](const isletme_ayar_arka::GuvenlikOlayi &o) -> QWidget * {
            auto *ow = new QWidget(govde_);
            ow->setObjectName(QStringLiteral("olay"));
            auto *oa = new ogeler::AkisDuzeni(ow, 6);
            oa->addWidget(cihazYazi(tarihSaat(Json(o.zaman)), ow, ogeler::Rol::ikincil,
                                    QStringLiteral("font-size:12px;")));
            // An alarm differs from other events in colour and weight alone; both kinds share one
            // list in the order given.
            oa->addWidget(cihazYazi(o.baslik, ow, o.alarm ? ogeler::Rol::hataKoyu : ogeler::Rol::koyu,
                                    o.alarm ? QStringLiteral("font-weight:600;") : QString(),
                                    QStringLiteral("olayBaslik")));
            if (o.metin) {
              QString m = *o.metin;
              // The repeat count is added to the text, as in "… (3 kez)", so an event without a
              // text shows no count.
              if (o.tekrar) m += QStringLiteral(" (") + *o.tekrar + QStringLiteral(" kez)");
              oa->addWidget(cihazYazi(m, ow, ogeler::Rol::ikincil, {}, QStringLiteral("olayMetin")));
            }
            if (o.onaylayan)
              oa->addWidget(
                  cihazYazi(QStringLiteral("gördü: ") + *o.onaylayan, ow, ogeler::Rol::basariKoyu, {}));
            return ow;
          });
    }
  }
}

// Builds one device's card: name and state, address, hint, then the actions. The buttons keep
// copies of the device as it was at this draw, and a newer state reaches them through the next
// redraw.
QWidget *GuvenlikCihazlariKutusu::_cihazKarti(const Cihaz &c, QWidget *ust) {
  auto *dis = new QWidget(ust);
  const QString id = deger::metinHali(c.id);
  dis->setObjectName(QStringLiteral("sensor:") + id);
  auto *dy = new QVBoxLayout(dis);
  dy->setContentsMargins(0, 0, 0, 0);
  auto *k = new QFrame(dis);
  k->setObjectName(QStringLiteral("sensorKarti"));
  ogeler::rol(k, ogeler::Rol::inceCerceve, QStringLiteral("#sensorKarti{border-radius:12px;}"));
  dy->addWidget(k);
  // A switched-off device is faded to 60 percent and gets a chip as well, but its buttons keep
  // working, so it can be edited and switched on again.
  if (!c.aktif) {
    auto *o = new QGraphicsOpacityEffect(k);
    o->setOpacity(0.6);
    k->setGraphicsEffect(o);
  }
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(12, 12, 12, 12);
  y->setSpacing(4);
  auto *bw = new QWidget(k);
  auto *ba = new ogeler::AkisDuzeni(bw, 6);
  auto *ad = new QLabel(bw);
  ad->setTextFormat(Qt::RichText);
  ad->setObjectName(QStringLiteral("ad"));
  // The label is rich text, so the name and the place are escaped; a "<" in a name shows as typed.
  // An empty place adds no separator.
  QString adMetni = QStringLiteral("<b>") + c.ad.toHtmlEscaped() + QStringLiteral("</b>");
  const QString &konum = c.konum;
  if (!konum.isEmpty()) adMetni += ogeler::parca(QStringLiteral(" · ") + konum.toHtmlEscaped());
  ad->setText(adMetni);
  ba->addWidget(ad);
  const QString tur = c.tur.value_or(QString());
  ba->addWidget(cihazCipi(durum_->turAdi(tur), bw, ogeler::Rol::zeminKoyuHap, QStringLiteral("tur")));
  if (!c.aktif)
    ba->addWidget(cihazCipi(QStringLiteral("kapalı"), bw, ogeler::Rol::kapaliCip, QStringLiteral("kapali")));
  if (c.sonOlay) {
    QString m = QStringLiteral("son olay ") + tarihSaat(Json(*c.sonOlay));
    // The status stands in brackets after the time, so it appears only when there is a last event.
    if (c.sonDurum) m += QStringLiteral(" (") + *c.sonDurum + QLatin1Char(')');
    ba->addWidget(
        cihazYazi(m, bw, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), QStringLiteral("sonOlay")));
  }
  y->addWidget(bw);
  const QString adres = c.adres.value_or(QString());
  // A missing and an empty address are treated alike: a note takes the place of the address line
  // and its copy button.
  if (adres.isEmpty()) {
    y->addWidget(cihazYazi(QStringLiteral("Bağlantı adresi sunucu kurulunca burada görünür."), k,
                           ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"),
                           QStringLiteral("adresYok")));
  } else {
    auto *ah = new QHBoxLayout;
    auto *al =
        cihazYazi(adres, k, ogeler::Rol::zemin, QStringLiteral("font-family:Consolas,monospace;padding:4px;"),
                  QStringLiteral("adres"));
    // Lets the address be selected by hand, which is what kopyala() advises when the clipboard
    // refuses.
    al->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ah->addWidget(al, 1);
    auto *kd = dugme(
        QStringLiteral("Kopyala"), Gorunum::kucuk, [this, adres] { kopyala(adres); }, k);
    kd->setObjectName(QStringLiteral("kopyala"));
    ah->addWidget(kd);
    y->addLayout(ah);
  }
  const QString ipucu = turIpucu(tur);
  if (!ipucu.isEmpty())
    y->addWidget(
        cihazYazi(ipucu + QStringLiteral(" Alarm için adres olduğu gibi; deneme için sonuna &durum=test, "
                                         "düzeldi bilgisi için &durum=normal."),
                  k, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), QStringLiteral("ipucu")));
  auto *dw = new QWidget(k);
  auto *da = new ogeler::AkisDuzeni(dw, 6);
  // Makes one action button and gives it an object name. The reference captures are fine because
  // the helper is called only within this method; the handlers passed in capture by value.
  auto ekle = [&](const QString &m, const QString &n, std::function<void()> e,
                  std::optional<ogeler::Rol> rol = {}) {
    auto *d = dugme(m, Gorunum::kucuk, std::move(e), dw, rol);
    d->setObjectName(n);
    da->addWidget(d);
  };
  // Offered for a device without an address too; dene() then returns without doing anything.
  ekle(QStringLiteral("Dene (alarm çalmaz)"), QStringLiteral("dene"),
       [this, c] { bilesenler::arkada(dene(c), this); });
  // Opens in the system's handler for the address, not in this window. The lambda copies the
  // string, so it does not depend on c.
  const QString &kamera = c.kameraAdresi;
  if (!kamera.isEmpty())
    ekle(
        QStringLiteral("Kamerayı aç"), QStringLiteral("kameraAc"),
        [kamera] { QDesktopServices::openUrl(QUrl(kamera)); }, ogeler::Rol::durumTusu);
  ekle(QStringLiteral("Düzenle"), QStringLiteral("duzenle"), [this, c] { formAc(c); });
  ekle(QStringLiteral("Adresi yenile"), QStringLiteral("yenile"),
       [this, c] { bilesenler::arkada(yenile(c), this); });
  ekle(
      QStringLiteral("Sil"), QStringLiteral("sil"), [this, c] { bilesenler::arkada(sil(c), this); },
      ogeler::Rol::acikHataDugmesi);
  y->addWidget(dw);
  return dis;
}

// Called only while form_ and durum_ are set. The form's values live in formTur_, formAktif_ and
// the three fields, so a redraw in the middle of editing brings the same form back.
QWidget *GuvenlikCihazlariKutusu::_formKutusu(QWidget *ust) {
  auto *f = new QFrame(ust);
  f->setObjectName(QStringLiteral("guvenlikFormu"));
  ogeler::rol(f, ogeler::Rol::markaCerceve, QStringLiteral("#guvenlikFormu{border-radius:12px;}"));
  auto *y = new QVBoxLayout(f);
  y->setContentsMargins(12, 12, 12, 12);
  y->setSpacing(8);
  auto etiketli = [f](const QString &e, QWidget *alan) {
    auto *w = new QWidget(f);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(cihazYazi(e, w, QStringLiteral("font-size:12px;")));
    // Moving the field under the new holder also hides it, as setParent() does in Qt, so show()
    // must follow.
    alan->setParent(w);
    alan->show();
    v->addWidget(alan);
    return w;
  };
  // Made without a parent; etiketli() gives it one.
  auto *turler = new QComboBox;
  turler->setObjectName(QStringLiteral("guvenlikTur"));
  for (const isletme_ayar_arka::GuvenlikTuru &t : durum_->turler) turler->addItem(t.ad, t.kod);
  // A kind the server does not list gives -1, so nothing is selected, yet formTur_ keeps the old
  // code until the user picks another.
  turler->setCurrentIndex(turler->findData(formTur_));
  // activated fires on a user's choice only, so setting the index from code does not write back to
  // formTur_.
  connect(turler, &QComboBox::activated, this,
          [this, turler](int i) { formTur_ = turler->itemData(i).toString(); });
  QWidget *a = etiketli(QStringLiteral("Tür"), turler);
  QWidget *b = etiketli(QStringLiteral("Ad"), ad_);
  QWidget *c = etiketli(QStringLiteral("Yer (isteğe bağlı)"), yer_);
  QWidget *d = etiketli(QStringLiteral("Kamera izleme adresi (isteğe bağlı)"), kamera_);
  auto *g = new QGridLayout;
  g->setSpacing(8);
  // The limit is 592: a box that wide gets two columns, one of 591 gets a single column. The width
  // is read when the form is drawn, so resizing alone does not rearrange it.
  if (width() >= 560 + 32) {
    g->addWidget(a, 0, 0, Qt::AlignTop);
    g->addWidget(b, 0, 1, Qt::AlignTop);
    g->addWidget(c, 1, 0, Qt::AlignTop);
    g->addWidget(d, 1, 1, Qt::AlignTop);
  } else {
    g->addWidget(a, 0, 0);
    g->addWidget(b, 1, 0);
    g->addWidget(c, 2, 0);
    g->addWidget(d, 3, 0);
  }
  y->addLayout(g);
  auto *ak = new QCheckBox(QStringLiteral("Açık (kapalı cihazın uyarısı yok sayılır)"), f);
  ak->setObjectName(QStringLiteral("guvenlikAktif"));
  ak->setChecked(formAktif_);
  // Written through at once, since the next redraw makes a new check box and sets it from
  // formAktif_.
  connect(ak, &QCheckBox::toggled, this, [this](bool v) { formAktif_ = v; });
  y->addWidget(ak);
  auto *h = new QHBoxLayout;
  auto *kd = dugme(
      QStringLiteral("Kaydet"), Gorunum::dolu, [this] { bilesenler::arkada(kaydet(), this); }, f);
  kd->setObjectName(QStringLiteral("formKaydet"));
  h->addWidget(kd);
  auto *vz = dugme(
      QStringLiteral("Vazgeç"), Gorunum::cerceve,
      [this] {
        // Closes the form without a call. The typed text stays in the hidden fields, but formAc()
        // overwrites it before the form can open again.
        form_.reset();
        ciz();
      },
      f);
  vz->setObjectName(QStringLiteral("formVazgec"));
  h->addWidget(vz);
  h->addStretch();
  y->addLayout(h);
  return f;
}
