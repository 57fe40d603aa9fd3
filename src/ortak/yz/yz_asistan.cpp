/*
 * Runs the assistant's chat page. Messages, open panels and the assistant's status sit in one
 * state, `d_`; events change it and then call the drawing methods for messages, cards and input. A
 * question is added to the state, sent with the whole chat, and its reply is folded back in by
 * `yanitiAl`, after which the changed parts are drawn and the chat is stored. Server calls are
 * coroutines that may resume after the page is gone, so they check a guarded pointer before
 * touching it. Nothing is stored until the first read of the saved chat has ended.
 */
#include "ortak/yz/yz_asistan.h"

#include <QEasingCurve>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ortak/isletme_ayar/baglantilar.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/sarilan_etiket.h"
#include "ortak/ses/ses_mikrofon.h"
#include "ortak/yz/isletme_yz_ortak.h"
#include "ortak/yz/isletme_yz_site.h"
#include "ortak/yz/yz_gunluk.h"
#include "ortak/yz/yz_istekler.h"
#include "ortak/yz/yz_kontrol.h"
#include "ortak/yz/yz_oneriler.h"
#include "ortak/yz/yz_otomatik.h"
#include "ortak/yz/yz_paneller.h"
#include "ortak/yz/yz_saglayici.h"
#include "tema/para.h"
#include "veri/yz_islem.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace yz_sohbet {

// Only role and text go out. The record of sent data on a message is left out, so it is neither
// stored nor part of the signature.
Json mesajlarJson(const QList<YzMesaj> &mesajlar) {
  Json l = Json::array();
  for (const YzMesaj &m : mesajlar)
    l.push_back(json::nesne("rol", json::ss(m.rol), "metin", json::ss(m.metin)));
  return l;
}

// Serves as a comparison key: chats with the same roles and texts in the same order have the same
// signature.
QString imza(const QList<YzMesaj> &mesajlar) { return QString::fromUtf8(json::yaz(mesajlarJson(mesajlar))); }

// Ends the waiting state and adds exactly one assistant message, whatever the reply holds. An
// error text wins over an answer text, and a reply with neither gets a fixed sentence.
void yanitiAl(Durum &d, const Json &y) {
  d.mesgul = false;
  std::optional<YzGonderilen> g;
  if (y.contains("gidenSoru")) {
    YzGonderilen v;
    v.soru = deger::metinHali(y["gidenSoru"]);
    v.gizlenen = int(json::tamSayi(json::uye(y, "soruGizlenen")));
    for (const Json &a : json::liste(json::uye(y, "gonderilenler")))
      if (a.is_object()) v.araclar << a;
    g = v;
  }
  QString metin;
  if (y.contains("hata"))
    metin = deger::metinHali(y["hata"]);
  else if (y.contains("metin"))
    metin = deger::metinHali(y["metin"]);
  else
    metin = QStringLiteral("Cevap gelmedi.");
  d.mesajlar.append(YzMesaj{QStringLiteral("asistan"), metin, g});
  const Json &oneriler = json::uye(y, "oneriler");
  // kartlariCiz compares this counter with the one it last drew, so raising it is what makes the
  // suggestions card load anew.
  if (oneriler.is_array() && !oneriler.empty()) ++d.oneriSayaci;
  for (const Json &p : json::liste(json::uye(y, "paneller"))) {
    const QString k = deger::metinHali(p);
    // Panels add up over the replies: one opened earlier stays open, and a name already there
    // isn't added twice.
    if (!d.paneller.contains(k)) d.paneller << k;
  }
  if (y.contains("sinir")) {
    // Starts from the known status so that fields the reply doesn't carry, such as "paylasim",
    // survive. A missing month keeps the old one, while a missing cost becomes 0 and a missing
    // "hazir" becomes false.
    Json yeni = d.asistanDurumu && d.asistanDurumu->is_object() ? *d.asistanDurumu : Json::object();
    if (y.contains("ay"))
      yeni["ay"] = y["ay"];
    else if (!yeni.contains("ay"))
      yeni["ay"] = "";
    yeni["maliyet"] = y.contains("maliyet") ? y["maliyet"] : Json(0);
    yeni["sinir"] = y["sinir"];
    yeni["hazir"] = y.contains("hazir") ? y["hazir"] : Json(false);
    d.asistanDurumu = yeni;
  }
}

// Builds the message text and names the attachments in it: "Merhaba" with a.pdf and b.csv becomes
// "Merhaba", a line break, then "[ek: a.pdf] [ek: b.csv]". Attachments alone get a standard
// question; with neither the result is empty, which gonderIs takes as nothing to send.
QString soruMetni(const QString &yazilan, const QList<Json> &ekler) {
  QString soru = yazilan.trimmed();
  if (soru.isEmpty()) {
    if (ekler.isEmpty()) return {};
    soru = QStringLiteral("Bu eki inceler misin?");
  }
  if (!ekler.isEmpty()) {
    QStringList isaretler;
    for (const Json &e : ekler)
      isaretler << QStringLiteral("[ek: ") + json::metin(json::uye(e, "ad")) + QLatin1Char(']');
    soru += QLatin1Char('\n') + isaretler.join(QLatin1Char(' '));
  }
  return soru;
}

// Sends the same four keys each time, with null where the attachment has no value; a text file,
// for instance, has no "medya".
Json gidenEk(const Json &ek) {
  Json g = Json::object();
  for (const char *k : {"tur", "ad", "medya", "veri"})
    g[k] = ek.is_object() && ek.contains(k) ? ek[k] : Json();
  return g;
}

namespace {
// Limits in bytes: 5 MB, 10 MB and 200 KB, counted in steps of 1024. The refusal notes below
// repeat these sizes in words.
constexpr qint64 kResim = 5242880, kPdf = 10485760, kMetin = 204800;
}

// Turns each path into an attachment or a note, so one bad file doesn't stop the others. New files
// go behind the existing ones and the list is cut to five, so the earlier ones win: with 4 present
// and 3 chosen, one new file is kept and a note is added.
EkSonucu ekleriOku(const QStringList &yollar, QList<Json> mevcut) {
  static const QStringList resimler = {"jpg", "jpeg", "png", "gif", "webp"};
  static const QStringList metinler = {"csv", "txt", "json", "md", "tsv"};
  QStringList notlar;
  QList<Json> yeni;
  for (const QString &yol : yollar) {
    // The file's own name: a path of any system never travels.
    QString ad = QFileInfo(yol).fileName();
    if (ad.isEmpty()) ad = QStringLiteral("dosya");
    // The last dot counts, and case doesn't: "liste.v2.PDF" gives "pdf".
    const int nokta = ad.lastIndexOf(QLatin1Char('.'));
    // A name without a dot matches no kind.
    const QString uzanti = nokta >= 0 ? ad.mid(nokta + 1).toLower() : QString();
    const bool resim = resimler.contains(uzanti), pdf = uzanti == QLatin1String("pdf"),
               metin = metinler.contains(uzanti);
    if (!resim && !pdf && !metin) {
      notlar << ad + QStringLiteral(
                         ": bu dosya türü okunamıyor (resim, PDF, CSV, TXT, JSON yükleyin; Excel'i CSV "
                         "olarak kaydedin).");
      continue;
    }
    QFileInfo bilgi(yol);
    QFile f(yol);
    if (!bilgi.exists() || !bilgi.isFile()) {
      notlar << ad + QStringLiteral(": okunamadı.");
      continue;
    }
    // Checked before the file is opened, so an oversized file is never read into memory.
    const qint64 boy = bilgi.size();
    const qint64 sinir = resim ? kResim : (pdf ? kPdf : kMetin);
    if (boy > sinir) {
      if (resim)
        notlar << ad + QStringLiteral(": resim en çok 5 MB olabilir.");
      else if (pdf)
        notlar << ad + QStringLiteral(": PDF en çok 10 MB olabilir.");
      else
        notlar << ad + QStringLiteral(
                           ": büyük tablo dosyası; Ayarlar › Başka sistemden aktar'ı kullanın (asistana "
                           "en çok 200 KB).");
      continue;
    }
    if (!f.open(QIODevice::ReadOnly)) {
      notlar << ad + QStringLiteral(": okunamadı.");
      continue;
    }
    const QByteArray bayt = f.readAll();
    // A file that grew or shrank since the size check is refused too, which keeps the limit true
    // for the bytes actually read.
    if (f.error() != QFileDevice::NoError || bayt.size() != boy) {
      notlar << ad + QStringLiteral(": okunamadı.");
      continue;
    }
    Json e = Json::object();
    if (metin) {
      // Stateless makes a sequence cut off at the end count as an error. Text that isn't valid
      // UTF-8 is refused instead of being sent with damaged letters.
      QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      const QString yazi = cozucu.decode(bayt);
      if (cozucu.hasError()) {
        notlar << ad + QStringLiteral(": okunamadı.");
        continue;
      }
      e["tur"] = "metin";
      e["ad"] = json::ss(ad);
      e["veri"] = json::ss(yazi);
    } else if (resim) {
      e["tur"] = "resim";
      e["ad"] = json::ss(ad);
      // The media type follows the extension, apart from "jpg", whose registered name is
      // image/jpeg.
      e["medya"] = json::ss(QStringLiteral("image/") +
                            (uzanti == QLatin1String("jpg") ? QStringLiteral("jpeg") : uzanti));
      e["veri"] = bayt.toBase64().toStdString();
    } else {
      e["tur"] = "pdf";
      e["ad"] = json::ss(ad);
      e["veri"] = bayt.toBase64().toStdString();
    }
    yeni << e;
  }
  mevcut << yeni;
  if (mevcut.size() > 5) {
    notlar << QStringLiteral("En çok 5 ek gönderilir.");
    mevcut = mevcut.mid(0, 5);
  }
  return EkSonucu{mevcut, notlar.join(QLatin1Char(' '))};
}

QString usd(double tutar) {
  // Written as a negation so that NaN ends here too, along with zero and negative amounts.
  if (!(tutar > 0)) return QStringLiteral("0,00");
  return para::virgullu(tutar);
}

// What is left is limit minus cost: 5 and 1.25 leave 3.75. When the cost is above the limit, usd
// shows 0,00 and not a negative amount.
QString bakiyeSatiri(const Json &durum) {
  const double sinir = json::gercek(json::uye(durum, "sinir")),
               maliyet = json::gercek(json::uye(durum, "maliyet"));
  return QStringLiteral("Yapay zekâ bakiyesi: ") + usd(sinir - maliyet) +
         QStringLiteral(" $ kaldı · toplam harcama ") + usd(maliyet) + QStringLiteral(" $");
}

}  // namespace yz_sohbet

namespace {

// One chooser for the whole program, which dosyaSeciciAyarla can replace. The default's filter
// repeats the extensions that ekleriOku accepts, so a new kind has to be added in both places.
YzAsistanSayfasi::DosyaSecici &_secici() {
  static YzAsistanSayfasi::DosyaSecici s = [](QWidget *ust) {
    return QFileDialog::getOpenFileNames(ust, QString(), QString(),
                                         QStringLiteral("Resim, PDF, tablo / metin (*.jpg *.jpeg *.png *.gif "
                                                        "*.webp *.pdf *.csv *.txt *.json *.md *.tsv)"));
  };
  return s;
}

// A column whose height at a width is worked out once until something in it
// changes. Qt's box layout keeps one width and asks its items' minimum height
// at each new width without a cache: the layouts above a long chat try a few
// widths each time a message is added, and every try went down through every
// bubble and every card. A block of bubbles or the card area that did not
// change now answers from here.
class _OnbellekliSutun : public QVBoxLayout {
 public:
  using QVBoxLayout::QVBoxLayout;
  int heightForWidth(int genislik) const override {
    // Qt's minimum asks this again while it is being worked out.
    return hesapta_ ? QVBoxLayout::heightForWidth(genislik) : boy(genislik).first;
  }
  int minimumHeightForWidth(int genislik) const override { return boy(genislik).second; }
  // Qt calls this when something in the layout changes; without emptying the cache the column
  // would go on answering with old heights.
  void invalidate() override {
    boylar_.clear();
    QVBoxLayout::invalidate();
  }

 private:
  // Works out both heights of a width together. The flag sends the inner heightForWidth call to
  // Qt's own version; without it, that call would come back here before anything is cached and
  // never end.
  std::pair<int, int> boy(int genislik) const {
    if (const auto i = boylar_.constFind(genislik); i != boylar_.cend()) return *i;
    hesapta_ = true;
    const std::pair<int, int> b{QVBoxLayout::heightForWidth(genislik),
                                QVBoxLayout::minimumHeightForWidth(genislik)};
    hesapta_ = false;
    // Keeps the cache small while a window is being resized through many widths; the widths still
    // in use are simply worked out again.
    if (boylar_.size() >= 8) boylar_.clear();
    boylar_.insert(genislik, b);
    return b;
  }
  mutable QHash<int, std::pair<int, int>> boylar_;
  mutable bool hesapta_ = false;
};

// Panels a reply can open, in the order they stand.
const QStringList &_panelSirasi() {
  // A name that isn't listed here gets no box in panelleriCiz. "otomatik" and "istekler" are such
  // names: they open cards that kartlariCiz handles itself.
  static const QStringList s = {"site",     "paylasim", "kendi_site", "baglantilar",
                                "bolumler", "kurallar", "kayit"};
  return s;
}

}  // namespace

void YzAsistanSayfasi::dosyaSeciciAyarla(DosyaSecici secici) { _secici() = std::move(secici); }

YzAsistanSayfasi::YzAsistanSayfasi(QString kod, IlanVer ilanVer, QWidget *secici, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ilanVer_(std::move(ilanVer)) {
  setObjectName(QStringLiteral("YzAsistanSayfasi"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  dis->setSpacing(0);
  kaydirma_ = bilesenler::kaydirmaAlani(this);
  kaydirma_->setObjectName(QStringLiteral("sohbetKaydirma"));
  auto *sarici = new QWidget;
  auto *sh = new QHBoxLayout(sarici);
  sh->setContentsMargins(12, 12, 12, 12);
  icerik_ = new QWidget(sarici);
  icerik_->setMaximumWidth(768);
  sh->addStretch();
  // The content takes the width first and stops at its maximum; the rest goes to the stretches on
  // both sides, which centres it.
  sh->addWidget(icerik_, 100);
  sh->addStretch();
  auto *v = new QVBoxLayout(icerik_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(10);
  seciciYeri_ = new QVBoxLayout;
  seciciYeri_->setContentsMargins(0, 0, 0, 0);
  v->addLayout(seciciYeri_);
  seciciAyarla(secici);

  // The card area.
  kartAlani_ = new QWidget(icerik_);
  kartAlani_->setObjectName(QStringLiteral("kartAlani"));
  auto *k = new _OnbellekliSutun(kartAlani_);
  k->setContentsMargins(0, 0, 0, 0);
  k->setSpacing(8);
  auto *ustSatir = new QWidget(kartAlani_);
  auto *us = new ogeler::AkisDuzeni(ustSatir, 8);
  us->addWidget(new YzSecimDugmesi(kod_, ustSatir));
  us->addWidget(new YzKademeDugmesi(kod_, ustSatir));
  auto *ustSarici = new QHBoxLayout;
  ustSarici->addStretch();
  ustSarici->addWidget(ustSatir);
  k->addLayout(ustSarici);
  k->addWidget(new YzGunlukKarti(kod_, kartAlani_));
  bagliDegil_ =
      new QLabel(QStringLiteral("Asistan henüz bağlanmadı. Sağ üstteki yapay zekâ düğmesinden kendi "
                                "hesabınızı da bağlayabilirsiniz."),
                 kartAlani_);
  bagliDegil_->setObjectName(QStringLiteral("bagliDegil"));
  bagliDegil_->setWordWrap(true);
  ogeler::rol(bagliDegil_, ogeler::Rol::uyariKutusu, QStringLiteral("padding:8px 12px;border-radius:8px;"));
  bagliDegil_->hide();
  k->addWidget(bagliDegil_);
  // An empty place in the column: kartlariCiz can replace the suggestions card later without
  // losing its position among the other cards.
  oneriYeri_ = new QVBoxLayout;
  oneriYeri_->setContentsMargins(0, 0, 0, 0);
  k->addLayout(oneriYeri_);
  otomatik_ = new YzOtomatik(kod_, false, kartAlani_);
  k->addWidget(otomatik_);
  istekYeri_ = new QVBoxLayout;
  istekYeri_->setContentsMargins(0, 0, 0, 0);
  k->addLayout(istekYeri_);
  panelDuzeni_ = new QVBoxLayout;
  panelDuzeni_->setContentsMargins(0, 0, 0, 0);
  panelDuzeni_->setSpacing(8);
  k->addLayout(panelDuzeni_);
  v->addWidget(kartAlani_);

  yeniKonusmaDugmesi_ = new QPushButton(QStringLiteral("Yeni konuşma"), icerik_);
  yeniKonusmaDugmesi_->setObjectName(QStringLiteral("yeniKonusma"));
  ogeler::rol(yeniKonusmaDugmesi_, ogeler::Rol::sonukBaglanti, QStringLiteral("font-size:12px;"));
  connect(yeniKonusmaDugmesi_, &QPushButton::clicked, this, [this] { yeniKonusma(); });
  v->addWidget(yeniKonusmaDugmesi_, 0, Qt::AlignRight);

  konusma_ = new QWidget(icerik_);
  konusma_->setObjectName(QStringLiteral("konusma"));
  konusma_->setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(konusma_, ogeler::Rol::zemin, QStringLiteral("#konusma{border-radius:12px;}"));
  konusmaDuzeni_ = new _OnbellekliSutun(konusma_);
  konusmaDuzeni_->setContentsMargins(12, 12, 12, 12);
  konusmaDuzeni_->setSpacing(8);
  // Has to remain the last item, since mesajlariCiz inserts blocks just before it; it keeps a
  // short chat at the top.
  konusmaDuzeni_->addStretch();
  v->addWidget(konusma_);
  v->addStretch();
  kaydirma_->setWidget(sarici);
  dis->addWidget(kaydirma_, 1);

  // The input panel, fixed at the bottom.
  auto *altSarici = new QHBoxLayout;
  altSarici->setContentsMargins(12, 6, 12, 12);
  auto *panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("girisPaneli"));
  panel->setMaximumWidth(776);
  ogeler::rol(panel, ogeler::Rol::kart, QStringLiteral("#girisPaneli{border-radius:16px;}"));
  auto *pv = new QVBoxLayout(panel);
  pv->setContentsMargins(10, 8, 10, 8);
  pv->setSpacing(6);
  ekSatiri_ = new QWidget(panel);
  ekSatiri_->setObjectName(QStringLiteral("ekSatiri"));
  new ogeler::AkisDuzeni(ekSatiri_, 6);
  ekSatiri_->hide();
  pv->addWidget(ekSatiri_);
  auto *satir = new QHBoxLayout;
  satir->setSpacing(6);
  ekDugmesi_ = new QToolButton(panel);
  ekDugmesi_->setObjectName(QStringLiteral("ekDugmesi"));
  ekDugmesi_->setText(QStringLiteral("📎"));
  ekDugmesi_->setToolTip(
      QStringLiteral("Resim ya da dosya ekle (menü, eski sistem kaydı, fatura, örnek site…)"));
  ogeler::rol(ekDugmesi_, ogeler::Rol::sessiz,
              QStringLiteral("border-radius:16px;min-width:32px;min-height:32px;"));
  connect(ekDugmesi_, &QToolButton::clicked, this, [this] { ekSec(); });
  satir->addWidget(ekDugmesi_);
  girdi_ = new QLineEdit(panel);
  girdi_->setObjectName(QStringLiteral("mesajAlani"));
  girdi_->setPlaceholderText(QStringLiteral("Yazın, mikrofona basıp konuşun ya da resim / dosya ekleyin…"));
  girdi_->setMaxLength(2000);
  ogeler::rol(girdi_, ogeler::Rol::metin, QStringLiteral("border-radius:16px;padding:6px 12px;"));
  // textEdited fires for the user's typing only, so speech text put in with setText never ends up
  // in yazilan_.
  connect(girdi_, &QLineEdit::textEdited, this, [this](const QString &t) {
    yazilan_ = t;
    girdiDegisti();
  });
  connect(girdi_, &QLineEdit::returnPressed, this, [this] {
    // While interim speech is shown, Enter does nothing: the field then shows words that aren't in
    // yazilan_.
    if (araMetin_.isEmpty()) gonder(yazilan_);
  });
  satir->addWidget(girdi_, 1);
  QPointer<YzAsistanSayfasi> ben(this);
  // The first callback sends its text as a question at once, the second only shows it in the
  // field. Both hold a guarded pointer in case they are called after the page is gone.
  mikrofon_ = new AsistanMikrofonu(
      [ben](QString t) {
        if (ben) ben->gonder(t);
      },
      false, std::nullopt,
      [ben](QString t) {
        if (ben) ben->araMetinAyarla(t);
      },
      panel);
  satir->addWidget(mikrofon_);
  auto *donen = new QProgressBar(panel);
  donen->setObjectName(QStringLiteral("dusunuyor"));
  donen->setRange(0, 0);
  donen->setFixedSize(24, 8);
  donen->setTextVisible(false);
  donen->setToolTip(QStringLiteral("Asistan düşünüyor…"));
  donen->hide();
  donen_ = donen;
  satir->addWidget(donen_);
  gonder_ = new QPushButton(QStringLiteral("Gönder"), panel);
  gonder_->setObjectName(QStringLiteral("gonder"));
  ogeler::rol(gonder_, ogeler::Rol::birincil);
  connect(gonder_, &QPushButton::clicked, this, [this] { gonder(yazilan_); });
  satir->addWidget(gonder_);
  pv->addLayout(satir);
  altSarici->addStretch();
  altSarici->addWidget(panel, 100);
  altSarici->addStretch();
  dis->addLayout(altSarici);

  // Start: the pending question, then three reads side by side, then the feed.
  const std::optional<QString> bekleyen = isletme_yz_ortak::asistanSorusu().deger();
  // The question is put in the field but not sent, cut to the field's limit of 2000. yazilan_ is
  // set by hand because setText doesn't emit textEdited, and the shared value is emptied so that
  // the next page opened doesn't take the same question again.
  if (bekleyen && !bekleyen->isEmpty()) {
    yazilan_ = bekleyen->left(2000);
    girdi_->setText(yazilan_);
    isletme_yz_ortak::asistanSorusu().ayarla(std::nullopt);
  }
  // None of the three waits for another. Each fills its own part of the state and redraws by
  // itself, so the answers may arrive in any order.
  durumOku();
  kanallariOku();
  sohbetOku();
  abonelik_ = Canli::dinle(kod_, {QStringLiteral("yz")}, [ben] {
    if (ben) ben->sohbetOku();
  });
  // Draws the page from the state at hand, without waiting for the reads.
  mesajlariCiz(true);
  kartlariCiz();
  girisiCiz();
}

// Ends the live updates, which would otherwise go on calling back for a page that no longer
// exists.
YzAsistanSayfasi::~YzAsistanSayfasi() { abonelik_.iptal(); }

void YzAsistanSayfasi::girdiDegisti() { girisiCiz(); }

// Takes the given widget into the page and removes the one before it; null just leaves the place
// empty.
void YzAsistanSayfasi::seciciAyarla(QWidget *secici) {
  if (secici_) bilesenler::cikarSonraSil(secici_);
  secici_ = secici;
  if (!secici) return;
  secici->setParent(icerik_);
  seciciYeri_->addWidget(secici);
  secici->show();
}

// Shows interim speech in place of the typed text and locks the field meanwhile. The typed text
// waits in yazilan_ and returns when an empty text comes in.
void YzAsistanSayfasi::araMetinAyarla(const QString &metin) {
  araMetin_ = metin;
  const QSignalBlocker b(girdi_);
  girdi_->setText(metin.isEmpty() ? yazilan_ : metin);
  girdi_->setReadOnly(!metin.isEmpty());
  girisiCiz();
}

void YzAsistanSayfasi::gonder(const QString &metin) { gonderIs(metin); }

// Carries one question from the field to the stored reply. The text is taken by value because
// callers pass yazilan_, which is cleared before the request goes out.
QCoro::Task<> YzAsistanSayfasi::gonderIs(QString metin) {
  QPointer<YzAsistanSayfasi> ben(this);
  const QList<Json> ekler = ekler_;
  const QString soru = yz_sohbet::soruMetni(metin, ekler);
  // One question at a time. Leaving here clears nothing, so the typed text and the attachments
  // stay for later.
  if (soru.isEmpty() || d_.mesgul) co_return;
  d_.mesajlar.append(YzMesaj{QStringLiteral("kullanici"), soru, std::nullopt});
  yazilan_.clear();
  {
    const QSignalBlocker b(girdi_);
    // Interim speech is left in the field; araMetinAyarla replaces it with the now empty yazilan_
    // when the speech ends.
    if (araMetin_.isEmpty()) girdi_->clear();
  }
  ekler_.clear();
  ekNotu_.clear();
  d_.mesgul = true;
  mesajlariCiz(false);
  girisiCiz();
  // Stored before the answer is awaited, so the question isn't lost if the page closes meanwhile.
  sohbetYaz();
  asagi();
  Json govde = json::nesne("firma", json::ss(kod_));
  // The whole chat goes along, with the new question last. Attachment contents travel only with
  // this request; later ones carry just their names in the text.
  govde["mesajlar"] = yz_sohbet::mesajlarJson(d_.mesajlar);
  Json gidenler = Json::array();
  for (const Json &e : ekler) gidenler.push_back(yz_sohbet::gidenEk(e));
  govde["ekler"] = std::move(gidenler);
  Json yanit;
  // Every failure is turned into a reply with "hata". It then takes the same way as an answer, so
  // the waiting state ends and the user reads the reason as a message.
  try {
    const Json c = co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), std::move(govde));
    yanit = c.is_object() ? c : json::nesne("hata", "Boş yanıt");
  } catch (const std::exception &h) {
    QString t = QString::fromUtf8(h.what());
    const int i = t.indexOf(QLatin1String("Exception: "));
    // Cuts just the 11 characters of the prefix: "Exception: Limit doldu" becomes "Limit doldu".
    if (i >= 0) t.remove(i, 11);
    yanit = json::nesne("hata", json::ss(t));
  } catch (...) {
    // Anything else thrown still ends the question, as a failure of it.
    yanit = json::nesne("hata", "İşlem yapılamadı.");
  }
  if (!ben) co_return;
  // Kept to see what yanitiAl changes. The cards are redrawn only for new suggestions, a new panel
  // or new balance figures; otherwise only the log list learns the new message count.
  const int oncekiSayac = d_.oneriSayaci;
  const QStringList oncekiPaneller = d_.paneller;
  yz_sohbet::yanitiAl(d_, yanit);
  mesajlariCiz(false);
  if (oncekiSayac != d_.oneriSayaci || oncekiPaneller != d_.paneller || yanit.contains("sinir"))
    kartlariCiz();
  else if (kayitlar_)
    kayitlar_->mesajSayisiAyarla(int(d_.mesajlar.size()));
  girisiCiz();
  sohbetYaz();
  // Looks at this reply alone, because d_.paneller also holds panels from earlier replies and
  // would trigger the refresh each time.
  bool bolumler = false;
  for (const Json &p : json::liste(json::uye(yanit, "paneller")))
    if (deger::metinHali(p) == QLatin1String("bolumler")) bolumler = true;
  if (bolumler) isletme_ekleri::bolumleriYenile(kod_);
  asagi();
}

// Calls the same server function as a question does, but without messages, and takes the answer as
// the whole new status. An answer with an error leaves the status as it was.
QCoro::Task<> YzAsistanSayfasi::durumOku() {
  QPointer<YzAsistanSayfasi> ben(this);
  Json c;
  try {
    c = co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), json::nesne("firma", json::ss(kod_)));
  } catch (...) {
    // Without a status the chat shows neither the strip nor the balance line.
    co_return;
  }
  if (!ben || !c.is_object() || c.contains("hata")) co_return;
  d_.asistanDurumu = c;
  kartlariCiz();
}

QCoro::Task<> YzAsistanSayfasi::kanallariOku() {
  QPointer<YzAsistanSayfasi> ben(this);
  Json c;
  try {
    c = co_await yz_islem::kanallarim(kod_);
  } catch (...) {
    // Without channels the web site panel stays closed.
    co_return;
  }
  if (!ben || !c.is_object()) co_return;
  const Json &k = json::uye(c, "kanallar");
  // An answer without a channel object still sets an empty one, so each channel then reads as off.
  kanallar_ = k.is_object() ? k : Json::object();
  kartlariCiz();
}

// Runs at the start and again on each live change. The stored chat replaces the one on screen only
// when no question is waiting and the two differ. Equal chats aren't redrawn, which also keeps the
// sent-data records that the stored form doesn't have.
QCoro::Task<> YzAsistanSayfasi::sohbetOku() {
  QPointer<YzAsistanSayfasi> ben(this);
  Json c;
  try {
    c = co_await yz_islem::sohbetim(kod_);
  } catch (...) {
    // The messages on screen stay; from the next change on they are stored.
    if (ben) ben->okundu_ = true;
    co_return;
  }
  if (!ben) co_return;
  QList<YzMesaj> yuklu;
  for (const Json &m : json::liste(json::uye(c, "mesajlar"))) {
    if (!m.is_object()) continue;
    // Any role other than "kullanici" is shown as the assistant's.
    const QString rol = json::metin(json::uye(m, "rol")) == QLatin1String("kullanici")
                            ? QStringLiteral("kullanici")
                            : QStringLiteral("asistan");
    yuklu.append(YzMesaj{rol, deger::metinHali(json::uye(m, "metin")), std::nullopt});
  }
  // Remembers what the store holds even while a question is waiting, so that sohbetYaz can tell
  // whether it has something new to write.
  sonImza_ = yz_sohbet::imza(yuklu);
  okundu_ = true;
  if (!d_.mesgul && yz_sohbet::imza(d_.mesajlar) != sonImza_) {
    d_.mesajlar = yuklu;
    mesajlariCiz(true);
    kartlariCiz();
    girisiCiz();
    asagi();
  }
}

// Writes nothing before the first read has ended, since an empty or short chat could otherwise
// replace the stored one. Only the last 60 messages are kept: of 75, the first 15 are dropped. A
// chat with the signature last read or written isn't sent again.
void YzAsistanSayfasi::sohbetYaz() {
  if (!okundu_) return;
  QList<YzMesaj> m = d_.mesajlar;
  if (m.size() > 60) m = m.mid(m.size() - 60);
  const QString i = yz_sohbet::imza(m);
  if (i == sonImza_) return;
  sonImza_ = i;
  // Gets the code and the messages as parameters and doesn't touch the page, so the write can
  // finish after the page is closed.
  [](QString kod, Json mesajlar) -> QCoro::Task<> {
    try {
      co_await yz_islem::sohbetYaz(kod, std::move(mesajlar));
    } catch (...) {
      // A failed store is ignored: the next change stores the whole chat again.
    }
  }(kod_, yz_sohbet::mesajlarJson(m));
}

void YzAsistanSayfasi::ekSec() {
  const QStringList yollar = _secici()(this);
  if (yollar.isEmpty()) return;
  // Gets the attachments already chosen and returns the full list, so assigning it loses none of
  // them. The note is replaced as well, which clears an old one when all went well.
  yz_sohbet::EkSonucu s = yz_sohbet::ekleriOku(yollar, ekler_);
  ekler_ = s.ekler;
  ekNotu_ = s.not_;
  girisiCiz();
}

// Once confirmed, it clears the messages and stores the empty chat; open panels and the
// assistant's status stay as they are.
QCoro::Task<> YzAsistanSayfasi::yeniKonusma() {
  QPointer<YzAsistanSayfasi> ben(this);
  const bool evet =
      co_await bilesenler::onayIste(this, QStringLiteral("Bu konuşma silinsin, yeni konuşma başlasın mı?"));
  if (!ben || !evet) co_return;
  d_.mesajlar.clear();
  mesajlariCiz(true);
  kartlariCiz();
  girisiCiz();
  sohbetYaz();
}

// Waits for the next turn of the event loop, because the scroll bar's maximum grows only after the
// new bubble has been laid out. The animation belongs to the scroll area and goes with it.
void YzAsistanSayfasi::asagi() {
  QPointer<QScrollArea> k(kaydirma_);
  QTimer::singleShot(0, this, [k] {
    if (!k) return;
    auto *a = new QPropertyAnimation(k->verticalScrollBar(), "value", k);
    a->setDuration(200);
    a->setEasingCurve(QEasingCurve::OutCubic);
    a->setEndValue(k->verticalScrollBar()->maximum());
    a->start(QAbstractAnimation::DeleteWhenStopped);
  });
}

// Builds one row, with the user's bubble pushed to the right and the assistant's to the left. The
// bubble takes at most 85 percent of the chat's width but is allowed at least 120: a width of 400
// gives 340, a width of 100 gives 120.
QWidget *YzAsistanSayfasi::balon(const YzMesaj &m, QWidget *ust) {
  const bool ben = m.rol == QLatin1String("kullanici");
  auto *satir = new QWidget(ust);
  satir->setObjectName(ben ? QStringLiteral("kullaniciMesaji") : QStringLiteral("asistanMesaji"));
  auto *h = new QHBoxLayout(satir);
  h->setContentsMargins(0, 0, 0, 0);
  auto *kutu = new QFrame(satir);
  kutu->setObjectName(QStringLiteral("balon"));
  ogeler::rol(kutu, ben ? ogeler::Rol::rozet : ogeler::Rol::kart,
              QStringLiteral("#balon{border-radius:12px;}"));
  auto *v = new QVBoxLayout(kutu);
  v->setContentsMargins(10, 8, 10, 8);
  // Keeps its wrapped heights: the layouts above ask every bubble again.
  auto *yazi = new ogeler::SarilanEtiket(QString(), kutu);
  yazi->setObjectName(QStringLiteral("metin"));
  // Set before the text, so that markup in a message shows as plain characters and isn't rendered.
  yazi->setTextFormat(Qt::PlainText);
  yazi->setText(m.metin);
  yazi->setWordWrap(true);
  yazi->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ogeler::rol(yazi, ben ? ogeler::Rol::markaUstu : ogeler::Rol::metin);
  v->addWidget(yazi);
  // Only replies received on this page have this record; messages read from the store come without
  // it.
  if (!ben && m.gonderilen) v->addWidget(new YzGonderilenVeri(*m.gonderilen, kutu));
  if (ben) h->addStretch();
  h->addWidget(kutu);
  if (!ben) h->addStretch();
  kutu->setMaximumWidth(qMax(120, int(konusma_->width() * 0.85)));
  return satir;
}

// Applies the rule of balon again to the bubbles already there, since their maximum was fixed from
// the width at the time they were made.
void YzAsistanSayfasi::balonGenislikleri() {
  const int en = qMax(120, int(konusma_->width() * 0.85));
  for (QWidget *s : std::as_const(balonlar_))
    if (auto *k = s->findChild<QFrame *>(QStringLiteral("balon"), Qt::FindDirectChildrenOnly))
      k->setMaximumWidth(en);
}

void YzAsistanSayfasi::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  // The chat area stays at least 28 percent of the window high, so an empty chat still shows as an
  // area: 280 in a window of 1000.
  konusma_->setMinimumHeight(int(window()->height() * 0.28));
  balonGenislikleri();
}

// Draws only the messages from cizilenMesaj_ on. Pass true when earlier messages may have changed,
// because a bubble already drawn is never compared with its message; only a chat that became
// shorter is noticed here.
void YzAsistanSayfasi::mesajlariCiz(bool bastan) {
  // A new message is added under the others; a chat replaced as a whole is drawn anew.
  if (bastan || cizilenMesaj_ > d_.mesajlar.size()) {
    for (QWidget *b : std::as_const(bloklar_)) bilesenler::cikarSonraSil(b);
    bloklar_.clear();
    balonlar_.clear();
    cizilenMesaj_ = 0;
  }
  // The bubbles stand in blocks of `kBlokBoyu`: a message added lays out its
  // own block and the list of blocks, never every bubble of a long chat.
  constexpr int kBlokBoyu = 25;
  for (int i = cizilenMesaj_; i < d_.mesajlar.size(); ++i) {
    // Opens a new block when the index passes the last one: messages 0 to 24 fill the first block,
    // and message 25 gives 25 / 25 = 1 and starts the second.
    if (i / kBlokBoyu >= bloklar_.size()) {
      auto *blok = new QWidget(konusma_);
      blok->setObjectName(QStringLiteral("mesajBlogu"));
      auto *bv = new _OnbellekliSutun(blok);
      bv->setContentsMargins(0, 0, 0, 0);
      bv->setSpacing(8);
      konusmaDuzeni_->insertWidget(konusmaDuzeni_->count() - 1, blok);
      blok->show();
      bloklar_ << blok;
    }
    QWidget *blok = bloklar_.back();
    QWidget *b = balon(d_.mesajlar[i], blok);
    blok->layout()->addWidget(b);
    b->show();
    balonlar_ << b;
  }
  cizilenMesaj_ = int(d_.mesajlar.size());
  yeniKonusmaDugmesi_->setVisible(!d_.mesajlar.isEmpty());
  std::optional<QString> son;
  if (!d_.mesajlar.isEmpty() && d_.mesajlar.last().rol == QLatin1String("asistan"))
    son = d_.mesajlar.last().metin;
  // The microphone gets the waiting state and the last message's text if that is the assistant's;
  // after a question it gets none.
  mikrofon_->ayarla(d_.mesgul, son);
}

// Brings the cards in line with the state. The suggestions are replaced only when their counter
// has moved, the team requests when the message count has, and the rest is updated in place. The
// "not connected" note waits for a status, so it doesn't show while that is still being read.
void YzAsistanSayfasi::kartlariCiz() {
  bagliDegil_->setVisible(d_.asistanDurumu && !json::dogruMu(*d_.asistanDurumu, "hazir"));
  if (cizilenSayac_ != d_.oneriSayaci || !oneriler_) {
    if (oneriler_) bilesenler::cikarSonraSil(oneriler_);
    oneriler_ = new YzOnerileri(kod_, ilanVer_, kartAlani_);
    oneriler_->setObjectName(QStringLiteral("oneri") + QString::number(d_.oneriSayaci));
    oneriYeri_->addWidget(oneriler_);
    oneriler_->show();
    cizilenSayac_ = d_.oneriSayaci;
  }
  otomatik_->acilsinAyarla(d_.paneller.contains(QStringLiteral("otomatik")));
  // The team requests, made anew (and so read again) on a new message count.
  const bool istekAcik = d_.paneller.contains(QStringLiteral("istekler"));
  if (istekSayisi_ != int(d_.mesajlar.size()) || !istekler_) {
    if (istekler_) bilesenler::cikarSonraSil(istekler_);
    istekSayisi_ = int(d_.mesajlar.size());
    istekler_ = new YzEkibeIstekler(kod_, istekAcik, kartAlani_);
    istekler_->setObjectName(QStringLiteral("istek") + QString::number(istekSayisi_));
    istekYeri_->addWidget(istekler_);
  } else {
    istekler_->acikAyarla(istekAcik);
  }
  panelleriCiz();
}

// Closing only takes the name off the list of open panels, so a later reply can open the same
// panel again.
void YzAsistanSayfasi::panelKapat(const QString &anahtar) {
  d_.paneller.removeAll(anahtar);
  kartlariCiz();
}

// Goes through the fixed order and makes, keeps or removes each panel's box. Boxes are kept
// between calls, so what the user did inside a panel survives a redraw. The place counts only
// shown panels: with just "paylasim" and "kayit" open they stand at 0 and 1.
void YzAsistanSayfasi::panelleriCiz() {
  const int n = int(d_.mesajlar.size());
  int sira = 0;  // the place of the next panel shown
  for (const QString &a : _panelSirasi()) {
    bool goster = d_.paneller.contains(a);
    // The sharing panel is built from this object, so it can't open before a status that has it.
    const bool paylasimVar = d_.asistanDurumu && json::uye(*d_.asistanDurumu, "paylasim").is_object();
    if (a == QLatin1String("paylasim")) goster = goster && paylasimVar;
    // The AI-built site only while the business's channel "site" is on.
    if (a == QLatin1String("site")) goster = goster && kanallar_ && json::dogruMu(*kanallar_, "site");
    // A reference into the map, which adds an empty entry for an unknown name; it must not be used
    // after the remove below.
    QPointer<QWidget> &w = panelKutulari_[a];
    // The rules panel is keyed with the message count: a new message reads them again.
    if (goster && w && a == QLatin1String("kurallar") && w->property("mesajSayisi").toInt() != n) {
      bilesenler::cikarSonraSil(w);
      w = nullptr;
    }
    if (!goster) {
      if (w) bilesenler::cikarSonraSil(w);
      panelKutulari_.remove(a);
      continue;
    }
    if (!w) {
      // The panel with a small close cross over its top right corner.
      auto *kutu = new QWidget(kartAlani_);
      kutu->setObjectName(QStringLiteral("panel_") + a);
      auto *g = new QGridLayout(kutu);
      g->setContentsMargins(0, 0, 0, 0);
      QWidget *ic = nullptr;
      if (a == QLatin1String("site")) {
        ic = new isletme_yz_site::FirmaSitesiPaneli(
            kod_, n, kanallar_ && json::dogruMu(*kanallar_, "whatsapp"),
            [] { panel::panelSayfasi().ayarla(Sayfa::urunler); }, kutu);
      } else if (a == QLatin1String("kendi_site")) {
        ic = new yz_kontrol::KendiSiteKarti(kod_, kutu);
      } else if (a == QLatin1String("baglantilar")) {
        ic = new BaglantilarKarti(kod_, std::nullopt, QStringLiteral("Bağlantılar"), kutu);
      } else if (a == QLatin1String("paylasim")) {
        QPointer<YzAsistanSayfasi> ben(this);
        // A changed choice is written back into the status, and the redraw hands it to the panel
        // again. Without that, the next redraw would put the old choice back.
        ic = new YzPaylasimSecimi(
            kod_, json::uye(*d_.asistanDurumu, "paylasim"),
            [ben](Json yeni) {
              if (!ben || !ben->d_.asistanDurumu) return;
              Json durum = *ben->d_.asistanDurumu;
              durum["paylasim"] = std::move(yeni);
              ben->d_.asistanDurumu = durum;
              ben->kartlariCiz();
            },
            kutu);
      } else if (a == QLatin1String("bolumler")) {
        ic = new YzBolumlerOzeti(kod_, kutu);
      } else if (a == QLatin1String("kurallar")) {
        ic = new YzFirmaKurallari(kod_, kutu);
        // Remembers the count the rules were read at, for the comparison above.
        kutu->setProperty("mesajSayisi", n);
      } else {
        // What remains is "kayit", the last name in the order. A new name in _panelSirasi needs
        // its own branch, or it would end up here.
        ic = new QWidget(kutu);
        auto *iv = new QVBoxLayout(ic);
        iv->setContentsMargins(0, 0, 0, 0);
        kayitlar_ = new YzGonderimKayitlari(kod_, n, ic);
        iv->addWidget(kayitlar_);
        bakiye_ = new QLabel(ic);
        bakiye_->setObjectName(QStringLiteral("bakiye"));
        ogeler::rol(bakiye_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
        iv->addWidget(bakiye_);
      }
      g->addWidget(ic, 0, 0);
      auto *kapat = new QToolButton(kutu);
      kapat->setObjectName(QStringLiteral("panelKapat"));
      kapat->setText(QStringLiteral("✕"));
      kapat->setToolTip(QStringLiteral("Kapat"));
      ogeler::rol(kapat, ogeler::Rol::duz);
      QObject::connect(kapat, &QToolButton::clicked, this, [this, a] { panelKapat(a); });
      // Shares the grid cell with the panel and is added after it, so it lies on top.
      g->addWidget(kapat, 0, 0, Qt::AlignTop | Qt::AlignRight);
      w = kutu;
    }
    // Moved only when out of place: taking a panel out and in again lays
    // out the whole card area anew.
    if (panelDuzeni_->indexOf(w) != sira) {
      panelDuzeni_->removeWidget(w);
      panelDuzeni_->insertWidget(sira, w);
    }
    w->show();
    ++sira;
  }
  // Boxes that were kept still show the values they were built with, so the current status,
  // channels and message count are handed to them here.
  if (auto *p = panel(QStringLiteral("paylasim"))) {
    if (auto *secim = p->findChild<YzPaylasimSecimi *>(); secim && d_.asistanDurumu)
      secim->paylasimAyarla(json::uye(*d_.asistanDurumu, "paylasim"));
  }
  if (auto *p = panel(QStringLiteral("site"))) {
    if (auto *site = p->findChild<isletme_yz_site::FirmaSitesiPaneli *>()) {
      site->whatsappAyarla(kanallar_ && json::dogruMu(*kanallar_, "whatsapp"));
      site->mesajSayisiAyarla(n);
    }
  }
  if (kayitlar_) kayitlar_->mesajSayisiAyarla(n);
  if (bakiye_) {
    // Without a limit there is nothing to subtract from, so the balance line stays hidden.
    const bool var = d_.asistanDurumu && d_.asistanDurumu->is_object() && d_.asistanDurumu->contains("sinir");
    bakiye_->setVisible(var);
    if (var) bakiye_->setText(yz_sohbet::bakiyeSatiri(*d_.asistanDurumu));
  }
}

// Makes the attachment chips anew from ekler_ each time and sets the spinner and the send button.
// It runs on each keystroke, so it must stay quick and leave the text field alone.
void YzAsistanSayfasi::girisiCiz() {
  auto *duzen = ekSatiri_->layout();
  bilesenler::duzeniBosalt(duzen);
  for (int i = 0; i < ekler_.size(); ++i) {
    const Json &e = ekler_[i];
    const QString tur = json::metin(json::uye(e, "tur")), ad = json::metin(json::uye(e, "ad"));
    const QString isaret = tur == QLatin1String("resim")
                               ? QStringLiteral("\U0001F5BC\uFE0F")
                               : (tur == QLatin1String("pdf") ? QStringLiteral("📄") : QStringLiteral("📝"));
    auto *cip = new QFrame(ekSatiri_);
    cip->setObjectName(QStringLiteral("ekCipi"));
    ogeler::rol(cip, ogeler::Rol::zemin, QStringLiteral("#ekCipi{border-radius:12px;}"));
    auto *ch = new QHBoxLayout(cip);
    ch->setContentsMargins(8, 2, 4, 2);
    auto *l = new QLabel(isaret + QLatin1Char(' ') + ad, cip);
    l->setTextFormat(Qt::PlainText);
    ch->addWidget(l);
    auto *x = new QToolButton(cip);
    x->setObjectName(QStringLiteral("ekKaldir"));
    x->setText(QStringLiteral("×"));
    x->setToolTip(ad + QStringLiteral(" ekini kaldır"));
    ogeler::rol(x, ogeler::Rol::duz);
    // The index holds for the list as drawn; the redraw after a removal gives the remaining chips
    // new ones. The bounds check covers a click that comes after the list has shrunk.
    connect(x, &QToolButton::clicked, this, [this, i] {
      if (i < ekler_.size()) ekler_.removeAt(i);
      girisiCiz();
    });
    ch->addWidget(x);
    duzen->addWidget(cip);
  }
  if (!ekNotu_.isEmpty()) {
    auto *n = new QLabel(ekNotu_, ekSatiri_);
    n->setObjectName(QStringLiteral("ekNotu"));
    n->setWordWrap(true);
    ogeler::rol(n, ogeler::Rol::uyari, QStringLiteral("font-size:12px;"));
    duzen->addWidget(n);
  }
  // The row also shows for a note alone, as when every chosen file was refused.
  ekSatiri_->setVisible(!ekler_.isEmpty() || !ekNotu_.isEmpty());
  donen_->setVisible(d_.mesgul);
  // Interim speech counts as text here, so the button can appear while the user is still speaking.
  const bool metinVar = !(araMetin_.isEmpty() ? yazilan_ : araMetin_).trimmed().isEmpty();
  // Attachments alone are enough to send, as soruMetni supplies the question. While an answer is
  // awaited the button stays visible but can't be pressed.
  gonder_->setVisible(metinVar || !ekler_.isEmpty());
  gonder_->setEnabled(!d_.mesgul);
}
