/*
 * Draws two panels for one courier of a business: the cash-on-delivery payments to be marked
 * received or not, and the requests sent to his firm. Each panel keeps its state in members and
 * shows it by rebuilding its whole body in ciz(), so a change of state becomes visible only
 * through a later ciz() call. Payments flow from a stream into kalemler_, the user's marks gather
 * in secimler_, and kaydet() sends the difference between the two. Requests go out through
 * Mesai::firmaIstegiGonder, and a success leads to a new read of the sent list. The panels'
 * coroutines hold a QPointer to their panel and test it after a wait, because the panel can be
 * deleted meanwhile.
 */
#include "kuryeler/kurye_detay_paneller.h"

#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "kuryeler/kurye_detay.h"
#include "kuryeler/kurye_detay_ozet.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/sarilan_etiket.h"
#include "tema/kurye_detay_renkleri.h"
#include "tema/tema.h"
#include "veri/havuz.h"
#include "veri/mesai_islem.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace kdr = kurye_detay_renkleri;
using DR = kurye_detay_renkleri::R;

namespace kurye_detay {

namespace {
// The colour comes first and olcu is appended as it stands, so olcu must consist of complete
// declarations, such as "font-size:12px;".
QString renkli(DR r, const QString &olcu = {}) {
  return QStringLiteral("color:%1;%2").arg(kdr::css(r), olcu);
}

// The editor's requests go out without this panel's message: the editor
// reports its own failures; the sent list is read again after a success.
QCoro::Task<> istekGonder(QPointer<AraciIstekleri> ben, QString f, QString t, QString tur, Json veri) {
  // An exception leaves through this co_await, which skips the reload below and passes the failure
  // to whoever awaits the task.
  co_await Mesai::firmaIstegiGonder(f, t, tur, std::move(veri));
  // The reload is started but not awaited, so the editor's request counts as finished without
  // waiting for the list.
  if (ben) ben->_yukle();
}

QPushButton *koyuDugme(const QString &metin, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  // The sheet goes through tema::stilVer because it holds the placeholder @metinSonuk, which has
  // no meaning in a plain Qt style sheet.
  tema::stilVer(
      b, QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:6px;padding:5px 12px;}"
                        "QPushButton:disabled{background:@metinSonuk;}")
             .arg(kdr::css(DR::artir), kdr::css(DR::kartZemini)));
  return b;
}
}  // namespace

// The answer travels through the shared string secilen, so after the wait neither the dialog nor
// its time field has to be touched.
QCoro::Task<std::optional<QString>> saatSor(QWidget *ust, QString baslangic) {
  auto *d = new QDialog(ust);
  d->setObjectName(QStringLiteral("saatSecici"));
  d->setWindowTitle(QStringLiteral("Saat seç"));
  auto *dz = new QVBoxLayout(d);
  auto *alan = new QTimeEdit(d);
  alan->setObjectName(QStringLiteral("saat"));
  alan->setDisplayFormat(QStringLiteral("HH:mm"));
  // The clock is Paketler::simdiMs(), the same source disiGonder() uses, turned into local time.
  QTime t = QDateTime::fromMSecsSinceEpoch(Paketler::simdiMs()).time();
  // A missing part counts as 0, because value() then gives an empty string and toInt() turns it
  // into 0: "14" opens at 14:00 and "9:5" at 09:05.
  if (!baslangic.isEmpty()) {
    const QStringList p = baslangic.split(QLatin1Char(':'));
    t = QTime(p.value(0).toInt(), p.value(1).toInt());
  }
  // Seconds are dropped so that the field holds exactly what it displays: 14:05:37 becomes 14:05.
  alan->setTime(QTime(t.hour(), t.minute()));
  dz->addWidget(alan);
  auto *satir = new QHBoxLayout;
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  ogeler::rol(vazgec, ogeler::Rol::sessiz);
  auto *tamam = new QPushButton(QStringLiteral("Tamam"), d);
  tamam->setObjectName(QStringLiteral("tamam"));
  ogeler::rol(tamam, ogeler::Rol::birincil);
  auto secilen = std::make_shared<QString>();
  QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  // The text is stored before accept(), since accept() ends the dialog and the waiting coroutine
  // then reads the string. The lambda holds its own share of the string, which keeps it alive as
  // long as the connection.
  QObject::connect(tamam, &QPushButton::clicked, d, [d, alan, secilen] {
    *secilen = alan->time().toString(QStringLiteral("HH:mm"));
    d->accept();
  });
  satir->addStretch(1);
  satir->addWidget(vazgec);
  satir->addWidget(tamam);
  dz->addLayout(satir);
  const int r = co_await bilesenler::diyalogBekle(d);
  // Escape and the window's close button end here as well, because QDialog treats both as a
  // rejection.
  if (r != QDialog::Accepted || secilen->isEmpty()) co_return std::nullopt;
  co_return *secilen;
}

Json programVerisi(const mesai::HaftalikProgram &p) {
  Json program = Json::object();
  // The loop runs over mesai::gunAdlari() and not over the entries of p, so a day that p lacks
  // still gets an entry and a key outside the week is not sent.
  for (const QString &gun : mesai::gunAdlari()) {
    const MesaiGunu m = p.value(gun);
    program[json::ss(gun)] = {
        {"baslangic", json::ss(m.baslangic)}, {"bitis", json::ss(m.bitis)}, {"izin", m.izin}};
  }
  return program;
}

// ---- open payments ----

std::optional<QString> _kayitli(const kuryeler_arka::tahsilat_kalemleri::Kalem &kalem) {
  // Any other durum, an empty one included, counts as no saved choice. Choosing "alindi" is
  // therefore always a change, while "alinmadi" is one only until it has been saved.
  if (kalem.durum == u"alinmadi") return QStringLiteral("alinmadi");
  return std::nullopt;
}

// Walking the items instead of the choices keeps the list's order and drops a choice whose item
// has left the list. Example: A is saved as "alinmadi" and B has no saved state; the choices are A
// "alinmadi", B "alindi" and C "alindi". Only B is returned, because A's choice equals its saved
// state and C is not among the items.
QList<TahsilatKarari> degisenler(const QList<kuryeler_arka::tahsilat_kalemleri::Kalem> &kalemler,
                                 const QHash<QString, QString> &secimler) {
  QList<TahsilatKarari> l;
  for (const kuryeler_arka::tahsilat_kalemleri::Kalem &k : kalemler) {
    const auto s = secimler.constFind(k.anahtar);
    if (s == secimler.cend()) continue;
    // The comparison is between optionals: an item without a saved state differs from every chosen
    // string, even from an empty one.
    if (_kayitli(k) == std::optional<QString>(*s)) continue;
    l.append({k.anahtar, *s, k.kuryeTel});
  }
  return l;
}

QList<TahsilatKarari> degisenler(const QList<Json> &kalemler, const QHash<QString, QString> &secimler) {
  return degisenler(kuryeler_arka::tahsilat_kalemleri::kalemler(kalemler), secimler);
}

TahsilatListesi::TahsilatListesi(QString kod, QString tel, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), tel_(std::move(tel)) {
  setObjectName(QStringLiteral("TahsilatListesi"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // The layout has to exist before this call, because the callbacks installed here draw with
  // ciz(), which adds the body to duzen_.
  dinle();
  ciz();
}

// Assigning akis_ destroys the stream of an earlier call, so the panel owns one stream at a time.
// The callbacks capture a plain this and rely on the destructor to cancel the stream.
void TahsilatListesi::dinle() {
  hata_ = nullptr;
  akis_ = kuryeler_arka::tahsilat_kalemleri::dinle(kod_);
  akis_->dinle(
      [this](const QList<kuryeler_arka::tahsilat_kalemleri::Kalem> &l) {
        // The stream carries the items of the whole business; only those with this courier's phone
        // are kept. If he has none, kalemler_ becomes an empty list and not nullopt, and ciz()
        // uses that difference to tell "nothing open" from "not read yet".
        QList<kuryeler_arka::tahsilat_kalemleri::Kalem> benim;
        for (const kuryeler_arka::tahsilat_kalemleri::Kalem &k : l)
          if (k.kuryeTel == tel_) benim << k;
        kalemler_ = std::move(benim);
        hata_ = nullptr;
        ciz();
      },
      [this](std::exception_ptr h) {
        // Once the items have been read the list keeps them silently; the
        // stream reads again at the next change.
        if (kalemler_) return;
        // Only a failure before the first list gets this far; ciz() then shows it together with a
        // way to try again.
        hata_ = h;
        ciz();
      });
}

TahsilatListesi::~TahsilatListesi() {
  if (akis_) akis_->iptal();
}

// The choice stays in the panel until kaydet() sends it. A later choice for the same item replaces
// the earlier one, and going back to the saved state needs no removal, since degisenler() leaves
// such an entry out.
void TahsilatListesi::sec(const QString &anahtar, const QString &durum) {
  secimler_.insert(anahtar, durum);
  ciz();
}

QCoro::Task<> TahsilatListesi::kaydet() {
  QPointer<TahsilatListesi> ben(this);
  const QList<TahsilatKarari> l =
      degisenler(kalemler_.value_or(QList<kuryeler_arka::tahsilat_kalemleri::Kalem>{}), secimler_);
  // With nothing changed or a save already running the call ends without a message, so a second
  // call cannot start a parallel write.
  if (l.isEmpty() || mesgul_) co_return;
  // Set before ciz() so that the redrawn save button is disabled during the write; for the same
  // reason it is reset before the last ciz() below.
  mesgul_ = true;
  mesaj_.clear();
  ciz();
  bool tamam = true;
  try {
    co_await KuryeIslemleri::tahsilatKaydet(kod_, l);
  } catch (...) {  // the marks stay for another try; the message says so
    tamam = false;
  }
  if (!ben) co_return;
  if (tamam) {
    // Without choices the rows fall back to the saved state in kalemler_, as the stream last
    // delivered it. After a failure the choices remain, and so does the enabled button.
    secimler_.clear();
    mesaj_ = QStringLiteral("Kaydedildi.");
  } else {
    mesaj_ = QStringLiteral("Kaydedilemedi. Yetkinizi ve bağlantınızı kontrol edin.");
  }
  mesgul_ = false;
  ciz();
}

// Rebuilds everything from kalemler_, secimler_, hata_, mesgul_ and mesaj_, and emits cizildi()
// once the new body is in the layout.
void TahsilatListesi::ciz() {
  // The old body can contain the very button whose click led here, so it is handed to
  // cikarSonraSil and not deleted on the spot.
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = new QFrame(this);
  govde_->setObjectName(QStringLiteral("tahsilatKutusu"));
  govde_->setStyleSheet(QStringLiteral("QFrame#tahsilatKutusu{border:1px solid %1;border-radius:8px;}")
                            .arg(kdr::css(DR::odemeKenar)));
  auto *dz = new QVBoxLayout(govde_);
  dz->setContentsMargins(12, 12, 12, 12);
  dz->setSpacing(8);
  auto *b = new QLabel(QStringLiteral("Ödeme takibi (kapıda ödemeli teslimler)"), govde_);
  ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-size:13px;font-weight:bold;"));
  dz->addWidget(b);
  // One widget covers three cases: a list that was read but is empty, a failed first read, and a
  // read still under way. In the last case neither bos() nor hata() is called and the widget keeps
  // its initial state.
  if (!kalemler_ || kalemler_->isEmpty()) {
    auto *l = new OkumaDurumu(nullptr, govde_);
    l->setObjectName(QStringLiteral("tahsilatBilgisi"));
    l->kenarlariAyarla(0, 0, 0, 0);
    // dinle() clears hata_ first, so the ciz() after it no longer draws the old failure.
    l->yenidenDenemeAyarla([this] {
      dinle();
      ciz();
    });
    if (kalemler_)
      l->bos(QStringLiteral("Ödemesi bekleyen teslim yok."));
    else if (hata_)
      l->hata(hata_);
    dz->addWidget(l);
  } else {
    for (const kuryeler_arka::tahsilat_kalemleri::Kalem &k : *kalemler_) {
      const QString anahtar = k.anahtar;
      const auto s = secimler_.constFind(anahtar);
      // An unsaved choice wins over the saved state: with "alinmadi" saved and "alindi" just
      // chosen, the row takes the received colours although nothing has been written yet.
      const std::optional<QString> gosterilen = s != secimler_.cend() ? std::optional(*s) : _kayitli(k);
      const bool alindi = gosterilen == std::optional(QStringLiteral("alindi"));
      auto *satir = new QFrame(govde_);
      satir->setObjectName(QStringLiteral("tahsilatSatiri"));
      satir->setStyleSheet(
          QStringLiteral("QFrame#tahsilatSatiri{border:none;border-left:4px solid %1;background:%2;}")
              .arg(kdr::css(alindi ? DR::alindiKenar : DR::alinmadiKenar),
                   kdr::css(alindi ? DR::alindiZemin : DR::alinmadiZemin)));
      auto *sd = new QHBoxLayout(satir);
      sd->setContentsMargins(10, 6, 10, 6);
      auto *sol = new QVBoxLayout;
      sol->setSpacing(2);
      const QString adisyon = k.adisyonNo;
      auto *ilk =
          new QLabel((adisyon.isEmpty() ? QStringLiteral("Adisyonsuz") : adisyon) + QStringLiteral(" · ") +
                         para::metin(k.tutar) + QStringLiteral(" · ") + k.odemeTuru,
                     satir);
      ilk->setObjectName(QStringLiteral("ilkSatir"));
      ogeler::rol(ilk, ogeler::Rol::metin, QStringLiteral("font-size:13px;font-weight:500;"));
      sol->addWidget(ilk);
      QString ikinci;
      if (const std::optional<qint64> z = k.teslimZamani)
        ikinci = tema::tarihMetni(*z) + QLatin1Char(' ') + tema::saatMetni(*z);
      ikinci += QStringLiteral(" · ") + k.adres;
      auto *ik = new QLabel(ikinci, satir);
      ik->setStyleSheet(renkli(DR::odemeGri, QStringLiteral("font-size:12px;")));
      ik->setMaximumWidth(520);
      // The cut uses the same 520 pixels as the maximum width above. With a smaller maximum the
      // label would clip the text without showing the ellipsis.
      ik->setText(ik->fontMetrics().elidedText(ikinci, Qt::ElideRight, 520));
      sol->addWidget(ik);
      // No value in gosterilen means that nobody has decided, so the payment is still awaited; a
      // value here means it was marked as not received.
      if (!alindi) {
        auto *uc = new QLabel(
            gosterilen ? QStringLiteral("Ödeme alınmadı") : QStringLiteral("Ödeme bekleniyor"), satir);
        uc->setObjectName(QStringLiteral("durumSatiri"));
        uc->setStyleSheet(renkli(DR::cikarildi, QStringLiteral("font-size:12px;font-weight:500;")));
        sol->addWidget(uc);
      }
      sd->addLayout(sol, 1);
      using Secim = std::tuple<const char *, const char *, DR>;
      // The state string is both the button's object name and the value given to sec(), so it must
      // match the strings that _kayitli() and the row colours compare. The labels hold characters
      // outside ASCII and are therefore read as UTF-8.
      for (const auto &[etiket, durum, renk] :
           {Secim{"✓ Alındı", "alindi", DR::alindiDugme}, Secim{"✕ Alınmadı", "alinmadi", DR::cikarildi}}) {
        const QString d = QString::fromLatin1(durum);
        const bool secili = gosterilen == std::optional(d);
        auto *btn = new QPushButton(QString::fromUtf8(etiket), satir);
        btn->setObjectName(d);
        btn->setStyleSheet(
            secili
                ? QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %1;border-radius:4px;"
                                 "padding:4px 10px;font-size:13px;}")
                      .arg(kdr::css(renk), kdr::css(DR::kartZemini))
                : QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:4px;"
                                 "padding:4px 10px;font-size:13px;}")
                      .arg(kdr::css(DR::kartZemini), kdr::css(DR::secimYazi), kdr::css(DR::secimKenar)));
        // anahtar and d are captured by value, because the click comes long after the loop's
        // variables are gone.
        connect(btn, &QPushButton::clicked, this, [this, anahtar, d] { sec(anahtar, d); });
        sd->addWidget(btn);
      }
      dz->addWidget(satir);
    }
    auto *son = new QHBoxLayout;
    auto *kayit = new QPushButton(QStringLiteral("Kayıt et"), govde_);
    kayit->setObjectName(QStringLiteral("kayitDugmesi"));
    ogeler::rol(kayit, ogeler::Rol::birincil);
    // Uses the same comparison as kaydet(), so choosing the state that is already saved does not
    // enable the button.
    kayit->setEnabled(!mesgul_ && !degisenler(*kalemler_, secimler_).isEmpty());
    connect(kayit, &QPushButton::clicked, this, [this] { bilesenler::arkada(kaydet(), this); });
    son->addWidget(kayit);
    auto *m = new QLabel(mesaj_, govde_);
    m->setObjectName(QStringLiteral("tahsilatMesaji"));
    ogeler::rol(m, ogeler::Rol::metin, QStringLiteral("font-size:13px;"));
    son->addWidget(m, 1);
    dz->addLayout(son);
  }
  duzen_->addWidget(govde_);
  Q_EMIT cizildi();
}

// ---- requests to the courier's firm ----

AraciIstekleri::AraciIstekleri(QString kod, QString tel, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), tel_(std::move(tel)) {
  setObjectName(QStringLiteral("AraciIstekleri"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  // The two fields and the editor are made once and move from body to body in ciz(). If each draw
  // created them anew, typed text would be lost at every redraw.
  saat_ = new QLineEdit(this);
  saat_->setObjectName(QStringLiteral("istekSaat"));
  saat_->setPlaceholderText(QStringLiteral("Saat"));
  saat_->setFixedWidth(70);
  // This is only a hint for input methods such as on-screen keyboards; it does not stop other
  // characters from being entered.
  saat_->setInputMethodHints(Qt::ImhDigitsOnly);
  dakika_ = new QLineEdit(this);
  dakika_->setObjectName(QStringLiteral("istekDakika"));
  dakika_->setPlaceholderText(QStringLiteral("Dakika"));
  dakika_->setFixedWidth(70);
  dakika_->setInputMethodHints(Qt::ImhDigitsOnly);
  ProgramDuzenleyiciYeri::Girdi g;
  g.firmaKodu = kod_;
  g.tel = tel_;
  g.baslik = QStringLiteral("Mesai programı");
  g.katlanir = true;
  QPointer<AraciIstekleri> ben(this);
  // The editor keeps the callbacks below, so they carry copies of the codes and a QPointer instead
  // of this. A request still goes out if the panel has been deleted; only the reload is left out.
  const QString f = kod_, t = tel_;
  g.haftalikGonder = [ben, f, t](mesai::HaftalikProgram p) {
    return istekGonder(ben, f, t, QStringLiteral("mesaiProgrami"), Json{{"program", programVerisi(p)}});
  };
  g.sureliGonder = [ben, f, t](Json veri) {
    return istekGonder(ben, f, t, QStringLiteral("geciciCalisma"), std::move(veri));
  };
  // ciz() places the editor in the body, so it must exist before the first draw.
  duzenleyici_ = new ProgramDuzenleyiciYeri(std::move(g), this);
  ciz();
  _yukle();
}

QString AraciIstekleri::_metin(const Json &istek) {
  return _metin(kuryeler_arka::araci_istekleri::istek(istek));
}

QString AraciIstekleri::_metin(const kuryeler_arka::araci_istekleri::Istek &istek) {
  // A missing time becomes empty text, so an incomplete request still gives a line.
  auto saat = [](const std::optional<qint64> &m) { return m ? tema::saatMetni(*m) : QString(); };
  const QString &tur = istek.tur;
  // With dakika "90" the line reads "Mesaiye 90 dk ekleme".
  if (tur == u"mesaiArtir") return QStringLiteral("Mesaiye ") + istek.dakika + QStringLiteral(" dk ekleme");
  if (tur == u"geciciCalisma")
    return QStringLiteral("Geçici çalışma ") + istek.bas + QStringLiteral(" – ") + istek.bit +
           QStringLiteral(", ") + istek.baslangic + QLatin1Char('-') + istek.bitis;
  if (tur == u"mesaiDisi")
    return QStringLiteral("Ek mesai ") + saat(istek.basMs) + QLatin1Char('-') + saat(istek.bitMs);
  // Every kind not named above ends here, "mesaiProgrami" among them.
  return QStringLiteral("Haftalık mesai programı");
}

QCoro::Task<> AraciIstekleri::_yukle() {
  QPointer<AraciIstekleri> ben(this);
  // The result is collected in a local, since istekler_ may be written only after the check that
  // the panel still exists.
  QList<kuryeler_arka::araci_istekleri::Istek> l;
  try {
    l = co_await kuryeler_arka::araci_istekleri::oku(kod_, tel_);
  } catch (...) {  // a failed read shows no sent requests
    l.clear();
  }
  if (!ben) co_return;
  istekler_ = std::move(l);
  ciz();
}

// The common path of artirGonder() and disiGonder(): it marks the panel busy, sends, and turns an
// exception into a message instead of passing it on. The returned bool lets the callers empty
// their inputs only after a success, so a failed request can be sent again without entering it
// anew.
QCoro::Task<bool> AraciIstekleri::_gonder(QString tur, Json veri, QString basari) {
  QPointer<AraciIstekleri> ben(this);
  mesgul_ = true;
  mesaj_.clear();
  ciz();
  bool tamam = false;
  QString sonuc;
  try {
    co_await Mesai::firmaIstegiGonder(kod_, tel_, tur, std::move(veri));
    tamam = true;
    sonuc = basari;
  } catch (...) {
    // The text has to be fetched inside the handler, because std::current_exception() is null
    // outside it.
    sonuc = paketler::hataMetni(std::current_exception());
    if (sonuc.isEmpty()) sonuc = QStringLiteral("Gönderilemedi.");
  }
  if (!ben) co_return tamam;
  mesaj_ = sonuc;
  mesgul_ = false;
  // mesgul_ is already false here, so this draw enables the send buttons again. The reload after a
  // success draws once more when the list arrives.
  ciz();
  if (tamam) _yukle();
  co_return tamam;
}

QCoro::Task<> AraciIstekleri::artirGonder() {
  QPointer<AraciIstekleri> ben(this);
  const int dk = dakikalar(saat_->text(), dakika_->text());
  // A total below one minute sends nothing; the message reaches the screen through the ciz() call.
  if (dk < 1) {
    mesaj_ = QStringLiteral("Saat veya dakika girin.");
    ciz();
    co_return;
  }
  Json veri = Json::object();
  veri["dakika"] = dk;
  const QString tur = QStringLiteral("mesaiArtir"),
                basari = QStringLiteral("Mesai artırma isteği gönderildi.");
  const bool tamam = co_await _gonder(tur, std::move(veri), basari);
  if (ben && tamam) {
    saat_->clear();
    dakika_->clear();
  }
}

QCoro::Task<> AraciIstekleri::disiGonder() {
  QPointer<AraciIstekleri> ben(this);
  // The button is disabled until both times are set; this check covers calls that do not come from
  // the button.
  if (bas_.isEmpty() || bit_.isEmpty()) co_return;
  const qint64 bas = _saatiZamanaCevir(Paketler::simdiMs(), bas_);
  qint64 bit = _saatiZamanaCevir(bas, bit_);
  // 86400000 ms are 24 hours. If the start is 22:00 and the end comes out as 02:00 of the same
  // day, the addition moves it to the next day and the span is 4 hours. Two equal times give a
  // full 24 hours.
  if (bit <= bas) bit += 86400000;
  Json veri = Json::object();
  veri["bas"] = bas;
  veri["bit"] = bit;
  const QString tur = QStringLiteral("mesaiDisi"), basari = QStringLiteral("Ek mesai isteği gönderildi.");
  const bool tamam = co_await _gonder(tur, std::move(veri), basari);
  // Unlike the line edits, these times appear only as button texts made in ciz(), so clearing them
  // needs another draw.
  if (ben && tamam) {
    bas_.clear();
    bit_.clear();
    ciz();
  }
}

// The redraw puts the time on its button and, once both times are set, enables sending.
void AraciIstekleri::saatAyarla(bool ilk, const QString &saat) {
  (ilk ? bas_ : bit_) = saat;
  ciz();
}

QCoro::Task<> AraciIstekleri::_saatSec(bool ilk) {
  QPointer<AraciIstekleri> ben(this);
  const std::optional<QString> s = co_await saatSor(this, QString());
  // A cancelled picker leaves the earlier time as it was.
  if (ben && s) saatAyarla(ilk, *s);
}

void AraciIstekleri::ciz() {
  // Takes the lasting widgets out of the old body first: deleting a QWidget deletes its children,
  // so the fields and the editor would go with it.
  for (QWidget *w :
       {static_cast<QWidget *>(saat_), static_cast<QWidget *>(dakika_), static_cast<QWidget *>(duzenleyici_)})
    if (w) {
      w->hide();
      w->setParent(this);
    }
  if (govde_) bilesenler::cikarSonraSil(govde_);
  govde_ = new QFrame(this);
  govde_->setObjectName(QStringLiteral("istekKutusu"));
  govde_->setStyleSheet(
      QStringLiteral("QFrame#istekKutusu{border:1px solid %1;background:%2;border-radius:8px;}")
          .arg(kdr::css(DR::istekKenar), kdr::css(DR::istekZemin)));
  auto *dz = new QVBoxLayout(govde_);
  dz->setContentsMargins(12, 12, 12, 12);
  dz->setSpacing(8);
  auto *b = new QLabel(QStringLiteral("Kuryenin firmasına istekler"), govde_);
  ogeler::rol(b, ogeler::Rol::metin, QStringLiteral("font-size:13pt;font-weight:bold;"));
  dz->addWidget(b);
  {
    auto *s = new QHBoxLayout;
    auto *e = new QLabel(QStringLiteral("Mesai artırma"), govde_);
    ogeler::rol(e, ogeler::Rol::metin);
    s->addWidget(e);
    for (QLineEdit *l : {saat_.data(), dakika_.data()}) {
      l->setParent(govde_);
      s->addWidget(l);
      // The field was hidden above, and setParent() hides a widget too, so it needs an explicit
      // show().
      l->show();
    }
    auto *g = koyuDugme(QStringLiteral("İstek gönder"), govde_);
    g->setObjectName(QStringLiteral("artirGonder"));
    g->setEnabled(!mesgul_);
    connect(g, &QPushButton::clicked, this, [this] { bilesenler::arkada(artirGonder(), this); });
    s->addWidget(g);
    s->addStretch(1);
    dz->addLayout(s);
  }
  {
    auto *s = new QHBoxLayout;
    auto *e = new QLabel(QStringLiteral("Ek mesai"), govde_);
    ogeler::rol(e, ogeler::Rol::metin);
    s->addWidget(e);
    for (bool ilk : {true, false}) {
      const QString &m = ilk ? bas_ : bit_;
      auto *t = new QPushButton(
          m.isEmpty() ? (ilk ? QStringLiteral("Başlangıç") : QStringLiteral("Bitiş")) : m, govde_);
      t->setObjectName(ilk ? QStringLiteral("basSec") : QStringLiteral("bitSec"));
      ogeler::rol(t, ogeler::Rol::sessiz);
      connect(t, &QPushButton::clicked, this, [this, ilk] { bilesenler::arkada(_saatSec(ilk), this); });
      s->addWidget(t);
    }
    auto *g = koyuDugme(QStringLiteral("İstek gönder"), govde_);
    g->setObjectName(QStringLiteral("disiGonder"));
    // Sending needs both times and no request under way; saatAyarla() and _gonder() redraw, which
    // keeps this state current.
    g->setEnabled(!mesgul_ && !bas_.isEmpty() && !bit_.isEmpty());
    connect(g, &QPushButton::clicked, this, [this] { bilesenler::arkada(disiGonder(), this); });
    s->addWidget(g);
    s->addStretch(1);
    dz->addLayout(s);
  }
  duzenleyici_->setParent(govde_);
  dz->addWidget(duzenleyici_);
  if (!mesaj_.isEmpty()) {
    auto *m = new ogeler::SarilanEtiket(mesaj_, govde_);
    m->setObjectName(QStringLiteral("istekMesaji"));
    m->setWordWrap(true);
    m->setStyleSheet(renkli(DR::istekMesaj, QStringLiteral("font-size:13px;")));
    dz->addWidget(m);
  }
  // A list that has not been read and one that is empty look the same: the section is left out.
  if (istekler_ && !istekler_->isEmpty()) {
    // Only "bekliyor" is counted: three requests of which one waits give "Gönderilen istekler (1
    // bekliyor)".
    int bekleyen = 0;
    for (const kuryeler_arka::araci_istekleri::Istek &i : *istekler_)
      if (i.durum == u"bekliyor") ++bekleyen;
    auto *bas = new QPushButton(QStringLiteral("Gönderilen istekler (%1 bekliyor)").arg(bekleyen) +
                                    (listeAcik_ ? QStringLiteral("  ▴") : QStringLiteral("  ▾")),
                                govde_);
    bas->setObjectName(QStringLiteral("gonderilenler"));
    ogeler::rol(bas, ogeler::Rol::duz, QStringLiteral("text-align:left;font-weight:600;"));
    connect(bas, &QPushButton::clicked, this, [this] {
      // The open state is a member, so the list stays open or closed across redraws.
      listeAcik_ = !listeAcik_;
      ciz();
    });
    dz->addWidget(bas);
    if (listeAcik_)
      for (const kuryeler_arka::araci_istekleri::Istek &i : *istekler_) {
        QString satir;
        if (const std::optional<qint64> z = i.zaman)
          satir = tema::tarihMetni(*z) + QLatin1Char(' ') + tema::saatMetni(*z);
        // The row is shown as rich text for the sake of the coloured state word. The request's
        // text here and the answer note below are therefore escaped; otherwise a "<" in them would
        // be read as markup.
        satir += QStringLiteral(" · ") + _metin(i).toHtmlEscaped() + QStringLiteral(" · ");
        const QString &durum = i.durum;
        // Any state other than the two named is shown as rejected, in the colour here and in the
        // word below.
        const DR renk = durum == u"bekliyor" ? DR::amber : durum == u"yapildi" ? DR::yapildi : DR::cikarildi;
        const QString kelime = durum == u"bekliyor"  ? QStringLiteral("Bekliyor")
                               : durum == u"yapildi" ? QStringLiteral("Yapıldı")
                                                     : QStringLiteral("Reddedildi");
        satir += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(kdr::css(renk), kelime);
        // The trailing underscore is needed because "not" is an operator word in C++.
        const QString &not_ = i.yanitNotu;
        if (!not_.isEmpty()) satir += QStringLiteral(" — ") + not_.toHtmlEscaped();
        auto *l = new ogeler::SarilanEtiket(satir, govde_);
        l->setObjectName(QStringLiteral("istekSatiri"));
        l->setTextFormat(Qt::RichText);
        l->setWordWrap(true);
        ogeler::rol(l, ogeler::Rol::metin, QStringLiteral("font-size:13px;"));
        dz->addWidget(l);
      }
  }
  duzen_->addWidget(govde_);
  Q_EMIT cizildi();
}

}  // namespace kurye_detay
