/*
 * Turns the guide's marked-up text into topics and shows them in a box with a search field, kind
 * filters, a folding list, a suggestion form and the tutorial buttons. Text goes through _ayristir
 * into konular_, with simplified copies for searching in sadeler_; gosterilenler filters them,
 * konulariCiz turns the result into rows, and RehberModeli hands the rows to RehberCizici, which
 * measures and paints them. Presses travel back from RehberListesi through callbacks that the box
 * sets. The backend calls are coroutines that check that the box still exists before they touch
 * it. A send or a withdrawal sets oneriliyor_, so one of them runs at a time. The widgets must all
 * be built before the first ciz().
 */
#include "isletme_ayar/isletme_ayar_rehber.h"

namespace isletme_ayar_rehber {

namespace {
// The mark in front of a guide line and the kind of line it makes; a line
// without one is plain text.
struct Isaret {
  char16_t isaret;
  const char *ad;
};
constexpr Isaret isaretler[] = {
    {u'+', "arti"}, {u'-', "eksi"}, {u'!', "uyari"}, {u'>', "nerede"}, {u'?', "yok"},
};
}  // namespace

// Reads the text line by line and attaches every line to the topic opened last. Lines in front of
// the first "# " title have no topic to go to and are dropped. A text without any title gives an
// empty list, not an error.
QList<Konu> _ayristir(const QString &metin) {
  QList<Konu> konular;
  const QStringList satirlar = metin.split(QLatin1Char('\n'));
  // Starts at 1, so the first line of the text is never parsed, whatever it holds. A text of a
  // single line therefore has no topics.
  for (qsizetype i = 1; i < satirlar.size(); ++i) {
    const QString s = satirlar[i].trimmed();  // also drops the "\r" of CR LF
    if (s.isEmpty() || s.startsWith(QLatin1String("//"))) continue;
    if (s.startsWith(QLatin1String("## "))) {
      // A sub-heading is stored as an ordinary line of kind "alt", so it takes a place in satirlar
      // and counts in every line index used later.
      if (!konular.isEmpty()) konular.last().satirlar.append({s.mid(3), QStringLiteral("alt")});
      continue;
    }
    if (s.startsWith(QLatin1String("# "))) {
      // A new topic belongs to "hepsi" until an '@' line replaces that, so a topic without one
      // counts as being for every business kind.
      konular.append(Konu{s.mid(2), {}, {QStringLiteral("hepsi")}});
      continue;
    }
    if (konular.isEmpty()) continue;
    Konu &son = konular.last();
    // The '@' line names the topic's kinds and counts only before the topic's first line; after a
    // text line or a sub-heading it is kept as plain text. "@restoran, market" gives {"restoran",
    // "market"}, replacing the default "hepsi" rather than adding to it.
    if (s.startsWith(QLatin1Char('@')) && son.satirlar.isEmpty()) {
      QStringList turler;
      for (const QString &p : s.mid(1).split(QLatin1Char(','))) turler << p.trimmed();
      son.turler = turler;
      continue;
    }
    QString tur;
    // The line is not empty here, so front() has a character to look at. "+ Foo" becomes the text
    // "Foo" of kind "arti", while "Foo" matches no mark and stays whole as "metin". A lone "+"
    // gives an "arti" line with an empty text.
    for (const auto &[isaret, ad] : isaretler)
      if (s.front() == QChar(isaret)) tur = QString::fromLatin1(ad);
    if (tur.isEmpty())
      son.satirlar.append({s, QStringLiteral("metin")});
    else
      son.satirlar.append({s.mid(1).trimmed(), tur});
  }
  return konular;
}

// Folds a text for searching: lower case, with the Turkish letters and the circumflex vowels
// turned into plain Latin ones. Both sides of a comparison must go through it, as "IŞIK" and
// "ışık" both become "isik". The result is for matching only; the list shows the original text.
QString _sade(const QString &metin) {
  QString s = metin;
  s.replace(QLatin1Char('I'), QStringLiteral("ı"));
  s.replace(QStringLiteral("İ"), QStringLiteral("i"));
  s = s.toLower();
  static const QList<std::pair<QChar, QChar>> harfler{
      {u'ı', u'i'}, {u'ş', u's'}, {u'ğ', u'g'}, {u'ü', u'u'}, {u'ö', u'o'},
      {u'ç', u'c'}, {u'â', u'a'}, {u'î', u'i'}, {u'û', u'u'},
  };
  for (const auto &[a, b] : harfler) s.replace(a, b);
  return s;
}

}  // namespace isletme_ayar_rehber

// ------------------------------------------------------------ the guide box

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_isletme_ortak.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/ogretici.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "veri/isletme_profili.h"
#include "zemvar/deger.h"

namespace isletme_ayar_rehber {

namespace {
// How long a read of the guide may take, in milliseconds. _rehberiOku copies the value when it
// starts, so a change made through zamanAsimiAyarla applies to later reads and not to one already
// waiting.
int rehberSuresiMs = 20000;
}

void zamanAsimiAyarla(int ms) { rehberSuresiMs = ms; }

QString turAdi(const QString &kod) {
  static const QHash<QString, QString> adlar{
      {QStringLiteral("restoran"), QStringLiteral("Restoran / kafe")},
      {QStringLiteral("market"), QStringLiteral("Market / perakende")},
      {QStringLiteral("toptanci"), QStringLiteral("Toptancı / dağıtıcı")},
      {QStringLiteral("uretici"), QStringLiteral("Üretici / stokçu")},
      {QStringLiteral("hizmet"), QStringLiteral("Hizmet")},
      {QStringLiteral("nakliye"), QStringLiteral("Nakliye / kargo")},
      {QStringLiteral("hirdavat"), QStringLiteral("Hırdavat / yapı market")},
      {QStringLiteral("kurye_firma"), QStringLiteral("Kurye yönetim kurumu")},
      {QStringLiteral("kiralama"), QStringLiteral("Araç kiralama")},
      {QStringLiteral("eczane"), QStringLiteral("Eczane")},
      {QStringLiteral("su_tup"), QStringLiteral("Su / tüp bayi")},
      {QStringLiteral("cicekci"), QStringLiteral("Çiçekçi / hediye")},
      {QStringLiteral("diger"), QStringLiteral("Diğer")},
  };
  // A code that is not in the table is returned as it came, so a new business kind shows its raw
  // code instead of an empty badge. An empty code gives an empty name.
  return adlar.value(kod, kod);
}

}  // namespace isletme_ayar_rehber

using isletme_ayar_rehber::Konu;
using isletme_ayar_rehber::Satir;

namespace {

// Makes a label that shows its text literally: with PlainText, angle brackets in a guide line, a
// suggestion or a reply appear as typed instead of being read as rich text. Wrapping is on by
// default, and callers that need one line, such as badges and dates, turn it off themselves.
QLabel *rehberYazi(const QString &m, QWidget *ust, const QString &ad = {}) {
  auto *l = new QLabel(m, ust);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  if (!ad.isEmpty()) l->setObjectName(ad);
  return l;
}

struct RehberOneriDurumu {
  QString etiket;
  ogeler::Rol rol;
};
// Maps a suggestion's status code to the label and colour role of its chip. RehberModeli::oy takes
// the label from here too, so a voted guide line and the card below it word the same status alike.
RehberOneriDurumu rehberOneriDurumu(const QString &durum) {
  if (durum == QLatin1String("yeni")) return {QStringLiteral("Gönderildi"), ogeler::Rol::bilgiKutusu};
  if (durum == QLatin1String("inceleniyor")) return {QStringLiteral("İnceleniyor"), ogeler::Rol::bilgiKutusu};
  if (durum == QLatin1String("planlandi")) return {QStringLiteral("Planlandı"), ogeler::Rol::bilgiKutusu};
  if (durum == QLatin1String("yapildi")) return {QStringLiteral("Yapıldı"), ogeler::Rol::basariKutusu};
  if (durum == QLatin1String("yapilmayacak")) return {QStringLiteral("Yapılmayacak"), ogeler::Rol::zemin};
  // An unknown status is shown as its own code in the neutral colour, so a status added on the
  // backend still appears.
  return {durum, ogeler::Rol::zemin};
}

}  // namespace

// Builds the whole box, draws it once without data and then starts three independent reads. None
// of them waits for another, and each redraws the box when its data has arrived, so ciz() must
// cope with any of them still being absent.
UygulamaRehberiKutusu::UygulamaRehberiKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("UygulamaRehberiKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  QList<QWidget *> cocuklar;

  cocuklar << _baslikSatiri();
  auto *aciklama =
      rehberYazi(QStringLiteral("Uygulamanın nasıl çalıştığı, işletme türünüzde neler yapabileceğiniz, "
                                "öbür işletme türlerinden neler alabileceğiniz ve bilerek kapatılmış "
                                "işler."),
                 nullptr);
  ogeler::rol(aciklama, ogeler::Rol::ikincil);
  cocuklar << aciklama;
  cocuklar << _aramaSatiri();
  cocuklar << _konuAlani();
  cocuklar << _oneriAlani();
  auto *cizgi = new QFrame;
  cizgi->setFrameShape(QFrame::HLine);
  ogeler::rol(cizgi, ogeler::Rol::kenarCizgisi);
  cocuklar << cizgi;
  cocuklar << _ogreticiSatiri();

  // The settings card, 16 inside with corners of 16. It is as tall as every
  // shown line of the guide; it paints only its exposed part.
  auto *kart = new GolgeliKart(cocuklar, 12, 16, 16, this);
  kart->setObjectName(QStringLiteral("rehberKarti"));
  // Appended to the card's own style sheet because setStyleSheet() replaces the old one; setting
  // the font rule alone would drop the card's look.
  kart->setStyleSheet(kart->styleSheet() + QStringLiteral("*{font-size:14pt;}"));
  dis->addWidget(kart);
  // Must come after all the builder methods, since ciz() uses the labels, buttons, model and
  // layouts they create. It comes before the reads so that the box has its loading state on screen
  // while they wait.
  ciz();
  _rehberiOku();
  _onerileriOku();
  turuOku();
}

// The title row: the "i" mark, the title and the business kind's badge.
QWidget *UygulamaRehberiKutusu::_baslikSatiri() {
  auto *ust_ = new QWidget;
  auto *ud = new ogeler::AkisDuzeni(ust_, 8);
  ud->setContentsMargins(0, 0, 0, 0);
  auto *i = rehberYazi(QStringLiteral("i"), ust_);
  i->setAlignment(Qt::AlignCenter);
  i->setFixedSize(22, 22);
  ogeler::rol(i, ogeler::Rol::tehlike,
              QStringLiteral("border-radius:11px;padding:0;font-style:italic;font-weight:bold;"));
  ud->addWidget(i);
  auto *b = rehberYazi(QStringLiteral("Uygulama rehberi"), ust_, QStringLiteral("baslik"));
  b->setWordWrap(false);
  renk::stilVer(b, QStringLiteral("font-size:16pt;font-weight:bold;"));
  ud->addWidget(b);
  turRozeti_ = rehberYazi(QString(), ust_, QStringLiteral("tur"));
  turRozeti_->setWordWrap(false);
  ogeler::rol(turRozeti_, ogeler::Rol::zemin,
              QStringLiteral("border-radius:10px;padding:2px 8px;font-size:12px;"));
  turRozeti_->hide();
  ud->addWidget(turRozeti_);
  return ust_;
}

// The search field and the two kind filters.
QWidget *UygulamaRehberiKutusu::_aramaSatiri() {
  auto *arama = new QWidget;
  auto *ad = new ogeler::AkisDuzeni(arama, 8);
  ad->setContentsMargins(0, 0, 0, 0);
  ara_ = new QLineEdit(arama);
  ara_->setObjectName(QStringLiteral("ara"));
  ara_->setPlaceholderText(QStringLiteral("Rehberde ara (ör. ortak havuz, iade, mesai)"));
  ara_->setMinimumWidth(240);
  ara_->setMaximumWidth(520);
  // A change of the text redraws only the topics. The handler needs the model and list that
  // _konuAlani creates later, so nothing may change the field's text before that.
  connect(ara_, &QLineEdit::textChanged, this, [this] { konulariCiz(); });
  ad->addWidget(ara_);
  benimDugme_ = new QPushButton(QStringLiteral("İşletmeme göre"), arama);
  benimDugme_->setObjectName(QStringLiteral("benim"));
  hepsiDugme_ = new QPushButton(QStringLiteral("Bütün türler"), arama);
  hepsiDugme_->setObjectName(QStringLiteral("hepsi"));
  connect(benimDugme_, &QPushButton::clicked, this, [this] { butunTurler(false); });
  connect(hepsiDugme_, &QPushButton::clicked, this, [this] { butunTurler(true); });
  ad->addWidget(benimDugme_);
  ad->addWidget(hepsiDugme_);
  return arama;
}

// The topics: the read state and notes above the list of the guide's lines.
QWidget *UygulamaRehberiKutusu::_konuAlani() {
  auto *konular = new QWidget;
  konuDuzeni_ = new QVBoxLayout(konular);
  konuDuzeni_->setContentsMargins(0, 0, 0, 0);
  konuDuzeni_->setSpacing(8);
  auto *bilgi = new QWidget(konular);
  bilgiDuzeni_ = new QVBoxLayout(bilgi);
  bilgiDuzeni_->setContentsMargins(0, 0, 0, 0);
  bilgiDuzeni_->setSpacing(8);
  konuDuzeni_->addWidget(bilgi);
  model_ = new RehberModeli(this, this);
  liste_ = new RehberListesi(konular);
  liste_->setObjectName(QStringLiteral("konular"));
  liste_->setModel(model_);
  // The topic is passed on by its title and not by its row, because rows shift whenever a topic
  // opens, closes or is filtered out.
  liste_->basligaBasildi = [this](const QModelIndex &i) {
    if (!i.isValid() || !konular_) return;
    konuAcKapa(model_->konu(i.row()).baslik);
  };
  // A vote is a suggestion with an empty text whose subject is the guide line itself. Presses are
  // ignored while another send is running and for a line already voted for, so one line cannot be
  // sent twice by quick presses.
  liste_->oylandi = [this](const QModelIndex &i) {
    if (!i.isValid() || !konular_ || oneriliyor_) return;
    const QString m = i.data(Qt::DisplayRole).toString();
    if (m.isEmpty() || oyu(m)) return;
    bilesenler::arkada(_oner(QString(), m), this);
  };
  liste_->hide();
  konuDuzeni_->addWidget(liste_);
  return konular;
}

// The suggestion box: its text field, "Öneriyi gönder" with its message and
// the list of the suggestions sent.
QWidget *UygulamaRehberiKutusu::_oneriAlani() {
  oneriKutusu_ = new QFrame;
  oneriKutusu_->setObjectName(QStringLiteral("oneriKutusu"));
  ogeler::rol(oneriKutusu_, ogeler::Rol::bilgiKutusu, QStringLiteral("#oneriKutusu{border-radius:8px;}"));
  auto *oy = new QVBoxLayout(oneriKutusu_);
  oy->setContentsMargins(12, 12, 12, 12);
  oy->setSpacing(8);
  auto *ob = rehberYazi(QStringLiteral("Aradığınız yok mu? Bize önerin"), oneriKutusu_);
  renk::stilVer(ob, QStringLiteral("font-weight:600;"));
  oy->addWidget(ob);
  oy->addWidget(rehberYazi(
      QStringLiteral(
          "Uygulamada olmasını istediğiniz bir iş, ekran ya da kolaylık varsa yazın; inceleyip yanıtlarız. "
          "Rehberdeki \"Henüz yok\" satırlarında \"Bunu istiyorum\" ile de oy verebilirsiniz."),
      oneriKutusu_));
  oneri_ = new QPlainTextEdit(oneriKutusu_);
  oneri_->setObjectName(QStringLiteral("oneri"));
  oneri_->setPlaceholderText(QStringLiteral("Ör. Kuryeye haftalık prim hedefi koyabilmek istiyorum"));
  oneri_->setTabChangesFocus(true);
  oneri_->setFixedHeight(oneri_->fontMetrics().lineSpacing() * 3 + 24);
  // Keeps the text at 1000 characters and refreshes the send button after every edit. onerileriCiz
  // also uses the button, message label and list made further down, so the text must not be
  // changed until this method has finished.
  connect(oneri_, &QPlainTextEdit::textChanged, this, [this] {
    const QString m = oneri_->toPlainText();
    if (m.size() > 1000) {
      // setPlainText() would raise textChanged again from inside its own handler. It also puts the
      // cursor at the start, so the cursor is moved back to the end for typing to go on.
      const QSignalBlocker sus(oneri_);
      oneri_->setPlainText(m.left(1000));
      oneri_->moveCursor(QTextCursor::End);
    }
    onerileriCiz();
  });
  oy->addWidget(oneri_);
  auto *gs = new QHBoxLayout;
  // Sends the typed text without a subject; std::nullopt is what tells _oner that this came from
  // the text field and not from a guide line.
  gonder_ = isletme_ayar_odeme_ortak::markaDugme(
      QStringLiteral("Öneriyi gönder"),
      [this] { bilesenler::arkada(_oner(oneri_->toPlainText(), std::nullopt), this); }, false, oneriKutusu_);
  gonder_->setObjectName(QStringLiteral("gonder"));
  gs->addWidget(gonder_);
  oneriMesajEtiketi_ = rehberYazi(QString(), oneriKutusu_, QStringLiteral("oneriMesaji"));
  gs->addWidget(oneriMesajEtiketi_, 1);
  oy->addLayout(gs);
  auto *liste = new QWidget(oneriKutusu_);
  oneriListesi_ = new QVBoxLayout(liste);
  oneriListesi_->setContentsMargins(0, 0, 0, 0);
  oneriListesi_->setSpacing(6);
  oy->addWidget(liste);
  return oneriKutusu_;
}

// The tutorial's buttons with their message.
QWidget *UygulamaRehberiKutusu::_ogreticiSatiri() {
  auto *og = new QWidget;
  auto *ogd = new ogeler::AkisDuzeni(og, 8);
  ogd->setContentsMargins(0, 0, 0, 0);
  ogd->addWidget(rehberYazi(QStringLiteral("Öğretici:"), og));
  QPushButton *tur = isletme_ayar_odeme_ortak::cerceveliDugme(
      QStringLiteral("Ekran turunu başlat"), [] { ogretici::turAcik().ayarla(true); }, {}, true, og);
  tur->setObjectName(QStringLiteral("turBaslat"));
  ogd->addWidget(tur);
  QPushButton *tanitim = isletme_ayar_odeme_ortak::cerceveliDugme(
      QStringLiteral("Bölüm tanıtımlarını yeniden göster"),
      [this] { bilesenler::arkada(_tanitimlariGoster(), this); }, {}, true, og);
  tanitim->setObjectName(QStringLiteral("tanitimlar"));
  ogd->addWidget(tanitim);
  ogreticiEtiketi_ = rehberYazi(QString(), og, QStringLiteral("ogreticiMesaji"));
  ogd->addWidget(ogreticiEtiketi_);
  return og;
}

// Reads the business kind, which decides the badge and which topics benim() accepts. Until it
// arrives, or if it never does, tur_ stays empty and the badge stays hidden.
QCoro::Task<> UygulamaRehberiKutusu::turuOku() {
  // The box can be destroyed while the coroutine waits. The QPointer lives in the coroutine's own
  // frame and turns null then, so it has to be tested after a co_await and before any member is
  // touched.
  QPointer<UygulamaRehberiKutusu> ben(this);
  std::optional<IsletmeProfili> p;
  try {
    p = co_await isletme_profili::oku(kod_);
  } catch (...) {
    co_return;  // without the kind only the topics for every kind are "mine"
  }
  if (!ben || !p) co_return;
  tur_ = p->profil;
  ciz();
}

// Loads and parses the guide; it runs at the start and again from the retry of the loading note. A
// missing text and an exception end the same way, with konular left empty, and the members change
// only after the check that the box still exists.
QCoro::Task<> UygulamaRehberiKutusu::_rehberiOku() {
  QPointer<UygulamaRehberiKutusu> ben(this);
  const int sure = isletme_ayar_rehber::rehberSuresiMs;
  std::optional<QList<Konu>> konular;
  try {
    const std::optional<QString> metin = co_await isletme_ayar_arka::rehberMetni(sure);
    if (metin) konular = isletme_ayar_rehber::_ayristir(*metin);
  } catch (...) {
    // Shown below as the guide's one failure text, with "Yeniden dene".
  }
  if (!ben) co_return;
  if (konular) {
    konular_ = std::move(konular);
    // sadeler_ runs parallel to konular_: for each topic the folded title is at index 0 and line i
    // is at i + 1, so a topic of two lines has three entries. gosterilenler relies on that offset,
    // so the two lists must be changed together. Folding once here spares doing it on every
    // keystroke.
    sadeler_.clear();
    for (const Konu &k : *konular_) {
      QStringList l;
      l.reserve(k.satirlar.size() + 1);
      l << isletme_ayar_rehber::_sade(k.baslik);
      for (const Satir &r : k.satirlar) l << isletme_ayar_rehber::_sade(r.metin);
      sadeler_ << l;
    }
  } else
    yuklemeHatasi_ = QStringLiteral("Rehber şu an yüklenemedi; biraz sonra tekrar deneyin.");
  ciz();
}

// Reads the suggestions already sent and rebuilds the lookup of votes from them. _oner and _geriAl
// await it after a successful write, so the screen follows the backend's list instead of a locally
// edited copy.
QCoro::Task<> UygulamaRehberiKutusu::_onerileriOku() {
  QPointer<UygulamaRehberiKutusu> ben(this);
  // A failed read leaves the list as it was.
  std::optional<QList<Oneri>> c = co_await isletme_ayar_arka::ozellikOnerileri(kod_);
  if (!ben || !c) co_return;
  oneriler_ = std::move(*c);
  oylar_.clear();
  // Votes are keyed by the exact text of the guide line; a suggestion without a subject was typed
  // freely and is no vote. If two have the same subject, the later one in the list wins.
  for (const Oneri &e : std::as_const(oneriler_))
    if (!e.konu.isEmpty()) oylar_.insert(e.konu, e);
  ciz();
}

// Runs a backend call and returns its failure as a message for the user, or nullopt when it
// succeeded. The task is taken by value so that it lives in this coroutine's frame for as long as
// it runs.
QCoro::Task<std::optional<QString>> UygulamaRehberiKutusu::hatasi(QCoro::Task<> is) {
  try {
    co_await std::move(is);
  } catch (...) {
    co_return isletme_ayar_isletme_ortak::ayarHataMetni(std::current_exception());
  }
  co_return std::nullopt;
}

// Finds the vote for a guide line by its exact text, or gives null. The pointer leads into oylar_
// and is good only until the next _onerileriOku rebuilds that table, so it must not be kept across
// a co_await.
const UygulamaRehberiKutusu::Oneri *UygulamaRehberiKutusu::oyu(const QString &metin) const {
  const auto it = oylar_.constFind(metin);
  return it == oylar_.constEnd() ? nullptr : &*it;
}

// Sends a typed suggestion (`konu` empty) or a vote for a guide line (`konu` set). The parameters
// are values because the coroutine goes on after the caller's statement, and its temporaries, are
// gone.
QCoro::Task<> UygulamaRehberiKutusu::_oner(QString metin, std::optional<QString> konu) {
  if (oneriliyor_) co_return;
  QPointer<UygulamaRehberiKutusu> ben(this);
  oneriMesaji_.clear();
  // Set before the first co_await, so a second press finds it set and returns. _geriAl uses the
  // same flag, which keeps a send and a withdrawal from overlapping. The ciz() that follows greys
  // the buttons.
  oneriliyor_ = true;
  ciz();
  // The current search words go along with the suggestion. They are read before the wait, as the
  // user may search for something else in the meantime.
  const QString arama = ara_->text().trimmed();
  const std::optional<QString> hata =
      co_await hatasi(isletme_ayar_arka::ozellikOner(kod_, metin, konu, arama));
  if (!ben) co_return;
  // After a failure the typed text stays in the field to be sent again, and the flag is released
  // at once because no new list will be read.
  if (hata) {
    oneriMesaji_ = *hata;
    oneriliyor_ = false;
    ciz();
    co_return;
  }
  // Only a typed suggestion empties the field; a vote leaves alone whatever the user has started
  // to write there.
  if (!konu) oneri_->clear();
  oneriMesaji_ =
      QStringLiteral("Öneriniz bize ulaştı, teşekkürler. Yanıtımız burada ve bildirimlerde görünür.");
  ciz();
  // The buttons wait for the list that shows the vote.
  co_await _onerileriOku();
  if (!ben) co_return;
  oneriliyor_ = false;
  ciz();
}

// Withdraws one suggestion in the same pattern as _oner: take the flag, write, show the error or
// read the list again, release the flag. The card disappears through the fresh list, not by being
// removed here.
QCoro::Task<> UygulamaRehberiKutusu::_geriAl(Json id) {
  if (oneriliyor_) co_return;
  QPointer<UygulamaRehberiKutusu> ben(this);
  oneriliyor_ = true;
  ciz();
  const std::optional<QString> hata =
      co_await hatasi(isletme_ayar_arka::ozellikOnerisiniGeriAl(kod_, std::move(id)));
  if (!ben) co_return;
  if (hata) {
    oneriMesaji_ = *hata;
    oneriliyor_ = false;
    ciz();
    co_return;
  }
  co_await _onerileriOku();
  if (!ben) co_return;
  oneriliyor_ = false;
  ciz();
}

QCoro::Task<> UygulamaRehberiKutusu::_tanitimlariGoster() {
  QPointer<UygulamaRehberiKutusu> ben(this);
  ogreticiMesaji_.clear();
  ciz();
  // The exception is stored instead of being handled in the catch block, because C++ does not
  // allow co_await inside a handler and the marks must be read again after a failure as well.
  std::exception_ptr hata;
  try {
    co_await ogretici::ogreticiIsaretiniKaldir(QStringLiteral("tanitim:%"));
  } catch (...) {
    hata = std::current_exception();
  }
  // The marks are read again either way: the screen shows what the backend holds.
  co_await ogretici::ogreticiOku();
  if (!ben) co_return;
  // A failed write is not reported as done.
  ogreticiMesaji_ = hata ? isletme_ayar_isletme_ortak::ayarHataMetni(hata)
                         : QStringLiteral("Bölüm tanıtımları yeniden gösterilecek.");
  ogeler::rol(ogreticiEtiketi_, hata ? ogeler::Rol::hata : ogeler::Rol::basari);
  ciz();
}

// Searches from code as if the user had typed: setText() raises textChanged, which redraws the
// topics. Setting the text already in the field raises nothing.
void UygulamaRehberiKutusu::ara(const QString &metin) { ara_->setText(metin); }

// Switches between all kinds and the user's own. While there is search text the switch changes the
// buttons but not the topics, since a search already covers every kind.
void UygulamaRehberiKutusu::butunTurler(bool hepsi) {
  hepsi_ = hepsi;
  ciz();
}

// Opens or closes a topic by its title, so the state survives filtering and a rebuild of the rows,
// and topics with equal titles open together. During a search every topic found is shown open; a
// press then still changes acik_, which shows once the search is cleared.
void UygulamaRehberiKutusu::konuAcKapa(const QString &baslik) {
  if (acik_.contains(baslik))
    acik_.remove(baslik);
  else
    acik_.insert(baslik);
  konulariCiz();
}

// Tells whether a topic concerns this business. The marks "hepsi" and "turler" make it
// everybody's; otherwise the known kind has to be listed. With tur_ still empty only such common
// topics pass.
bool UygulamaRehberiKutusu::benim(const Konu &k) const {
  if (k.turler.contains(QStringLiteral("hepsi")) || k.turler.contains(QStringLiteral("turler"))) return true;
  return !tur_.isEmpty() && k.turler.contains(tur_);
}

// Picks the topics to show and the lines that match the search. The results point into konular_,
// so they are for immediate use and must not outlive a new load of the guide. Before the guide has
// loaded the list is empty.
QList<UygulamaRehberiKutusu::Gosterilen> UygulamaRehberiKutusu::gosterilenler() const {
  QList<Gosterilen> l;
  if (!konular_) return l;
  const QString aranan = isletme_ayar_rehber::_sade(ara_->text().trimmed());
  for (qsizetype n = 0; n < konular_->size(); ++n) {
    const Konu &k = konular_->at(n);
    // The kind filter applies only without search text: a search looks through all topics,
    // including those of other kinds, which then carry the "başka tür" chip.
    if (!hepsi_ && aranan.isEmpty() && !benim(k)) continue;
    Gosterilen g{&k, {}};
    if (!aranan.isEmpty()) {
      const QStringList &sade = sadeler_.at(n);
      for (int i = 0; i < k.satirlar.size(); ++i)
        if (sade.at(i + 1).contains(aranan)) g.eslesen.insert(i);
      // A match in the title alone keeps the topic although no line is marked; it is left out only
      // when neither the title nor any line matches.
      if (!sade.at(0).contains(aranan) && g.eslesen.isEmpty()) continue;
    }
    l.append(g);
  }
  return l;
}

void UygulamaRehberiKutusu::ciz() {
  turRozeti_->setVisible(!tur_.isEmpty());
  turRozeti_->setText(QStringLiteral("İşletme türünüz: ") + isletme_ayar_rehber::turAdi(tur_));
  const QString olcu = QStringLiteral("QPushButton{border-radius:6px;padding:4px 10px;}");
  ogeler::rol(benimDugme_, hepsi_ ? ogeler::Rol::saydamSecim : ogeler::Rol::markaSecim, olcu);
  ogeler::rol(hepsiDugme_, hepsi_ ? ogeler::Rol::markaSecim : ogeler::Rol::saydamSecim, olcu);
  ogreticiEtiketi_->setText(ogreticiMesaji_);
  ogreticiEtiketi_->setVisible(!ogreticiMesaji_.isEmpty());
  // Passing true forces a full reset of the rows. Votes, the waiting state and the business kind
  // are read from the box when a row is drawn and are not stored in the rows, so comparing rows
  // could not notice that they changed, and a vote's text can change a line's height.
  konulariCiz(true);
  onerileriCiz();
}

// ------------------------------------------------------------ the topic list

namespace {

constexpr int kRehberYan = 10;   // the card's inner margin, left and right
constexpr int kRehberUst = 8;    // above a header, above each row, below the last
constexpr int kRehberAra = 8;    // between two cards
constexpr int kRehberSira = 28;  // the column of the topic numbers
constexpr int kRehberKutu = 2;   // every row box keeps room for the search mark's border

QFont rehberCipFontu(const QFont &f) {
  QFont y = f;
  y.setPixelSize(11);
  return y;
}

QString rehberIsaret(const QString &tur) {
  // The variation selector U+FE0F after the sign asks for its emoji form.
  if (tur == QLatin1String("uyari")) return QStringLiteral("⚠\uFE0F");
  if (tur == QLatin1String("arti")) return QStringLiteral("✓");
  if (tur == QLatin1String("eksi")) return QStringLiteral("✕");
  return {};
}

// The kinds that rehberIsaret has a sign for. Layout and painting both branch on this list, so a
// kind added to one of the two functions has to be added to the other.
bool rehberIsaretli(const QString &tur) {
  return tur == QLatin1String("uyari") || tur == QLatin1String("arti") || tur == QLatin1String("eksi");
}

const QString &rehberDugmeMetni() {
  static const QString m = QStringLiteral("Bunu istiyorum");
  return m;
}

// Draws `metin` as QPainter::drawText(a, Qt::AlignLeft | Qt::AlignTop, with
// Qt::TextWordWrap when `sar`) does, cut to `a` when it does not fit; `st`
// keeps its laid-out glyphs for the next repaint, so only a changed text or
// width lays it out again.
void rehberYaz(QPainter *p, QStaticText &st, const QRect &a, const QFont &yf, const QColor &c,
               const QString &metin, bool sar) {
  const qreal en = sar ? a.width() : -1;
  // The font is not compared here: RehberCizici::olcu gives a new, empty `st` when the font
  // changes. A width of -1 means no wrapping.
  if (st.text() != metin || st.textWidth() != en) {
    st = QStaticText(metin);
    st.setTextFormat(Qt::PlainText);
    st.setTextWidth(en);
    // Prepared with the drawing font before size() is asked for; otherwise the size would be
    // measured with the default font and the test for clipping would be wrong.
    st.prepare(QTransform(), yf);
  }
  p->setFont(yf);
  p->setPen(c);
  const QSizeF boy = st.size();
  const bool kes = boy.width() > a.width() || boy.height() > a.height();
  if (kes) {
    p->save();
    p->setClipRect(a, Qt::IntersectClip);
  }
  p->drawStaticText(a.topLeft(), st);
  if (kes) p->restore();
}

// Where the parts of a line lie. `x`, `y` and `en` are the content's left
// edge, top and width inside the card.
using RehberYeri = RehberCizici::Yer;

// `y` moved by (`dx`, `dy`).
RehberYeri rehberKaydir(RehberYeri y, int dx, int dy) {
  for (QRect *a : {&y.sira, &y.baslik, &y.cip, &y.ok, &y.kutu, &y.isaret, &y.metin, &y.sag})
    if (!a->isNull()) a->translate(dx, dy);
  return y;
}

// Works out the rectangles of one row and its content height, without the surroundings that
// rehberCevre adds. paint() draws into exactly these rectangles, so fonts, prefixes and paddings
// must be the same in both, or text is cut off or leaves gaps. A negative o.satir is the topic's
// header.
RehberYeri rehberYerlesim(const RehberModeli &m, int satir, int x, int y, int en, const QFont &f) {
  RehberYeri r;
  const RehberModeli::Oge &o = m.oge(satir);
  const Konu &k = m.konu(satir);
  const QFontMetrics fm(f);
  if (o.satir < 0) {
    const QFont bf = isletme_ayar_liste::yaziTipi(f, 16, QFont::DemiBold);
    const QFont cf = rehberCipFontu(f);
    const int okEn = fm.horizontalAdvance(QStringLiteral("▾")) + 2;
    const bool baska = m.baskaTur(satir);
    const int cipEn = baska ? QFontMetrics(cf).horizontalAdvance(QStringLiteral("başka tür")) + 12 : 0;
    // The title gets what the number, chip and arrow leave. With en = 400 and an arrow of 12 that
    // is 400 - 28 - 8 - 8 - 12 = 344; a chip of 60 takes another 68 and leaves 276.
    const int baslikEn = en - kRehberSira - 8 - (baska ? cipEn + 8 : 0) - 8 - okEn;
    const int bh = isletme_ayar_liste::sariliYukseklik(bf, baslikEn, k.baslik);
    r.yukseklik = qMax(bh, fm.height());
    const int orta = y + r.yukseklik / 2;
    r.sira = QRect(x, orta - fm.height() / 2, kRehberSira, fm.height());
    r.baslik = QRect(x + kRehberSira + 8, y + (r.yukseklik - bh) / 2, qMax(1, baslikEn), bh);
    int sag = x + en;
    r.ok = QRect(sag - okEn, orta - fm.height() / 2, okEn, fm.height());
    sag -= okEn + 8;
    if (baska) {
      const int ch = QFontMetrics(cf).height() + 2;
      r.cip = QRect(sag - cipEn, orta - ch / 2, cipEn, ch);
    }
    return r;
  }
  const Satir &s = k.satirlar.at(o.satir);
  if (s.tur == QLatin1String("alt")) {
    const QFont af = isletme_ayar_liste::yaziTipi(f, 14, QFont::Bold);
    const int h = isletme_ayar_liste::sariliYukseklik(af, en, s.metin);
    r.metin = QRect(x, y + 8, en, h);
    r.yukseklik = 8 + h;
    return r;
  }
  const bool isaretli = rehberIsaretli(s.tur);
  const bool yok = s.tur == QLatin1String("yok");
  const bool nerede = s.tur == QLatin1String("nerede");
  if (!isaretli && !yok) {
    // Plain text, or the grey "where" box.
    const int ic = kRehberKutu + (nerede ? 4 : 2), yan = kRehberKutu + (nerede ? 8 : 2);
    // The pin is part of the measured text because it takes room in the first line; paint() has to
    // build the very same string.
    const QString metin = nerede ? yazi_tipi::yedekli(QStringLiteral("📍 "), QString()) + s.metin : s.metin;
    const int h = isletme_ayar_liste::sariliYukseklik(f, en - 2 * yan, metin);
    r.kutu = QRect(x, y, en, h + 2 * ic);
    r.metin = QRect(x + yan, y + ic, qMax(1, en - 2 * yan), h);
    r.yukseklik = r.kutu.height();
    return r;
  }
  // Padding of 8 above and below and 10 at the sides, including the 2 kept for the border. A row
  // 400 wide leaves icEn = 380 for sign, text and vote.
  const int ic = kRehberKutu + 6, yan = kRehberKutu + 8;
  const int icEn = en - 2 * yan;
  int sol = x + yan, sagEn = 0, sagH = 0, isaretH = 0;
  if (yok) {
    const QFont cf = rehberCipFontu(f);
    const QFontMetrics cm(cf);
    r.isaret = QRect(sol, y + ic, cm.horizontalAdvance(QStringLiteral("Henüz yok")) + 12, cm.height() + 2);
    isaretH = r.isaret.height();
    sol += r.isaret.width() + 6;
    const QString oy = m.oy(satir);
    if (oy.isEmpty()) {
      const QFontMetrics dm(isletme_ayar_liste::yaziTipi(f, 12, QFont::DemiBold));
      sagEn = dm.horizontalAdvance(rehberDugmeMetni()) + 20;
      sagH = dm.height() + 8;
    } else {
      // The vote's text gets at most two fifths of the inner width, 152 of 380, and wraps beyond
      // that, so a long reply cannot squeeze the line's own text away.
      sagEn = qMin(fm.horizontalAdvance(oy) + 2, icEn * 2 / 5);
      sagH = isletme_ayar_liste::sariliYukseklik(f, sagEn, oy);
    }
  } else {
    const QFont kf = isletme_ayar_liste::yaziTipi(f, 0, QFont::Bold);
    const QFontMetrics km(kf);
    r.isaret = QRect(sol, y + ic, km.horizontalAdvance(rehberIsaret(s.tur)) + 2, km.height());
    isaretH = r.isaret.height();
    sol += r.isaret.width() + 6;
  }
  // The text fills the space between the sign and the right part. With icEn = 380, a chip of 70
  // and a button of 100, it starts at 10 + 70 + 6 = 86 and is 390 - 86 - 106 = 198 wide, ending 6
  // before the button at 290.
  const int metinEn = qMax(1, x + yan + icEn - sol - (sagEn > 0 ? sagEn + 6 : 0));
  const QFont mf = s.tur == QLatin1String("uyari") ? isletme_ayar_liste::yaziTipi(f, 0, QFont::DemiBold) : f;
  const int h = isletme_ayar_liste::sariliYukseklik(mf, metinEn, s.metin);
  r.metin = QRect(sol, y + ic, metinEn, h);
  if (sagEn > 0) r.sag = QRect(x + yan + icEn - sagEn, y + ic, sagEn, sagH);
  r.yukseklik = qMax(qMax(h, isaretH), sagH) + 2 * ic;
  r.kutu = QRect(x, y, en, r.yukseklik);
  return r;
}

// The extra height of a line around its content: the space above, the rule
// under an open header, the card's bottom margin and the gap to the next.
int rehberCevre(const RehberModeli::Oge &o) {
  int h = kRehberUst;
  if (o.satir < 0 && o.acik) h += 8 + 1;
  if (o.son) h += kRehberUst + kRehberAra;
  return h;
}

// The wrapping width is the viewport's whenever the option names an item view; the option's
// rectangle is only the fallback. It has to equal the row width that paint() gets, or the measured
// height would belong to another wrapping.
int rehberGenislik(const QStyleOptionViewItem &o) {
  if (auto *v = qobject_cast<const QAbstractItemView *>(o.widget)) return v->viewport()->width();
  return o.rect.width();
}

}  // namespace

// On a plain whole-pixel translation the box is placed from a small picture
// of the same box drawn once per look over that background (the antialiased
// rounded outline was a good part of every paint of the list): its four
// corners as they are, its edges and middle filled with the colours of the
// picture's middle row and column, which hold the very pixels a longer box
// has there. Other transforms, a painter's opacity or other composition, a
// background that is not opaque and boxes too small for the picture draw the
// rounded rectangle itself.
void isletme_ayar_rehber::_kutuCiz(QPainter *p, const QRect &kutu, const QColor &zemin, const QColor &kenar,
                                   int kalinlik, qreal yaricap, const QColor &arka) {
  // Half the pen's width. The outline is drawn inwards by that much, so the whole stroke stays
  // inside `kutu`; without a border nothing is moved.
  const qreal b = kenar.isValid() ? kalinlik / 2.0 : 0;
  const auto dogrudan = [&](QPainter *q, const QRectF &r) {
    q->setPen(kenar.isValid() ? QPen(kenar, kalinlik) : Qt::NoPen);
    q->setBrush(zemin.isValid() ? QBrush(zemin) : Qt::NoBrush);
    q->drawRoundedRect(r.adjusted(b, b, -b, -b), yaricap, yaricap);
  };
  const QTransform &t = p->deviceTransform();
  // With radius 6 and a border of 1, c = ceil(6.5) + 1 = 8 and the picture is 17 by 17: two
  // corners of 8 with one pixel between them at index 8. That middle row and column supply the
  // colours of the edges.
  const int c = int(std::ceil(yaricap + b)) + 1;  // a corner's square
  const int yan = 2 * c + 1;
  // The device transform also holds the scale of a high-density screen, so boxes there are drawn
  // directly, as are boxes at a fractional position.
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) ||
      kutu.width() < yan || kutu.height() < yan || arka.alpha() != 255 || p->opacity() < 1 ||
      p->compositionMode() != QPainter::CompositionMode_SourceOver) {
    dogrudan(p, QRectF(kutu));
    return;
  }
  static QHash<QString, QImage> resimler;
  // The key names everything that affects the picture, the background included because it is
  // blended into the rounded corners. A new parameter that changes the look must go into it, or
  // boxes would share a wrong picture.
  const QString anahtar = QString::number(zemin.isValid() ? zemin.rgba() : 0, 16) + QLatin1Char('/') +
                          QString::number(kenar.isValid() ? kenar.rgba() : 0, 16) + QLatin1Char('/') +
                          QString::number(kalinlik) + QLatin1Char('/') + QString::number(yaricap) +
                          QLatin1Char('/') + QString::number(arka.rgba(), 16);
  auto it = resimler.find(anahtar);
  if (it == resimler.end()) {
    // Keeps the cache bounded when colours change, by dropping everything and drawing again on
    // demand. The table is shared by all boxes and has no lock, so painting has to stay on one
    // thread.
    if (resimler.size() > 64) resimler.clear();
    QImage r(yan, yan, QImage::Format_ARGB32_Premultiplied);
    r.fill(arka);
    QPainter rp(&r);
    rp.setRenderHint(QPainter::Antialiasing);
    dogrudan(&rp, QRectF(0, 0, yan, yan));
    rp.end();
    it = resimler.insert(anahtar, r);
  }
  const QImage &r = *it;
  const int x0 = kutu.left(), y0 = kutu.top(), x1 = kutu.right() + 1 - c, y1 = kutu.bottom() + 1 - c;
  const int ie = kutu.width() - 2 * c, iy = kutu.height() - 2 * c;
  p->drawImage(QPoint(x0, y0), r, QRect(0, 0, c, c));
  p->drawImage(QPoint(x1, y0), r, QRect(c + 1, 0, c, c));
  p->drawImage(QPoint(x0, y1), r, QRect(0, c + 1, c, c));
  p->drawImage(QPoint(x1, y1), r, QRect(c + 1, c + 1, c, c));
  // The picture is opaque: its edge lines and middle are plain colours.
  const auto renk = [&r](int x, int y) { return r.pixelColor(x, y); };
  // Each step fills one pixel line on all four sides, going from the outside inwards. ie and iy
  // are at least 1, since smaller boxes were drawn directly above.
  for (int d = 0; d < c; ++d) {
    p->fillRect(QRect(x0 + c, y0 + d, ie, 1), renk(c, d));
    p->fillRect(QRect(x0 + c, y1 + c - 1 - d, ie, 1), renk(c, yan - 1 - d));
    p->fillRect(QRect(x0 + d, y0 + c, 1, iy), renk(d, c));
    p->fillRect(QRect(x1 + c - 1 - d, y0 + c, 1, iy), renk(yan - 1 - d, c));
  }
  p->fillRect(QRect(x0 + c, y0 + c, ie, iy), renk(c, c));
}

RehberModeli::RehberModeli(const UygulamaRehberiKutusu *kutu, QObject *ust)
    : QAbstractListModel(ust), kutu_(kutu) {}

int RehberModeli::rowCount(const QModelIndex &ust) const { return ust.isValid() ? 0 : int(ogeler_.size()); }

// A row stores the topic's index and not a copy, so this needs a loaded guide. That holds because
// konulariCiz gives the model no rows while konular_ is empty.
const Konu &RehberModeli::konu(int satir) const { return kutu_->konular()->at(oge(satir).konu); }

bool RehberModeli::baskaTur(int satir) const { return !kutu_->benim(konu(satir)); }

bool RehberModeli::bekliyor() const { return kutu_->oneriliyor(); }

// Gives the text shown in place of the vote button, for example "İstediniz · Planlandı — "
// followed by the reply. An empty result means there is no vote, which for a "yok" line means that
// the button is drawn.
QString RehberModeli::oy(int satir) const {
  const Oge &o = oge(satir);
  if (o.satir < 0) return {};
  const Satir &s = konu(satir).satirlar.at(o.satir);
  if (s.tur != QLatin1String("yok") || s.metin.isEmpty()) return {};
  const UygulamaRehberiKutusu::Oneri *oy = kutu_->oyu(s.metin);
  if (!oy) return {};
  QString m = QStringLiteral("İstediniz · ") + rehberOneriDurumu(oy->durum).etiket;
  const QString &yanit = oy->yanit;
  if (!yanit.isEmpty()) m += QStringLiteral(" — ") + yanit;
  return m;
}

QVariant RehberModeli::data(const QModelIndex &i, int rol) const {
  if (!i.isValid() || i.row() >= rowCount() || !kutu_->konular()) return {};
  const Oge &o = oge(i.row());
  const Konu &k = konu(i.row());
  switch (rol) {
    case Qt::DisplayRole:
      return o.satir < 0 ? k.baslik : k.satirlar.at(o.satir).metin;
    // Headers report the kind "baslik", which _ayristir never gives to a line. RehberListesi uses
    // it to tell headers from lines.
    case TurRol:
      return o.satir < 0 ? QStringLiteral("baslik") : k.satirlar.at(o.satir).tur;
    case SiraRol:
      return o.sira;
    case AcikRol:
      return o.acik;
    case BaskaTurRol:
      return o.satir < 0 && baskaTur(i.row());
    case EslestiRol:
      return o.eslesti;
    case OyRol:
      return oy(i.row());
    case SonRol:
      return o.son;
    default:
      return {};
  }
}

// Takes over a new set of rows and returns true when the list has to be measured again. A reset is
// avoided when the same lines stay in place, as often happens between two keystrokes of a search.
// `yeniden` forces the reset for changes that the rows themselves do not show.
bool RehberModeli::degistir(std::vector<Oge> ogeler, bool yeniden) {
  // Compares only what affects a row's identity or height. The number and the search mark are left
  // out because they change nothing but the painting.
  const auto ayniYer = [](const Oge &a, const Oge &b) {
    return a.konu == b.konu && a.satir == b.satir && a.acik == b.acik && a.son == b.son;
  };
  // With both ends given, std::equal also fails on different lengths, so in the loop below each
  // index exists in both lists.
  if (!yeniden && std::equal(ogeler.begin(), ogeler.end(), ogeler_.begin(), ogeler_.end(), ayniYer)) {
    // The same lines: only the numbers and the search marks change, and
    // only the stretch from the first changed line to the last repaints.
    int ilk = -1, son = -1;
    for (size_t r = 0; r < ogeler.size(); ++r)
      if (ogeler[r].sira != ogeler_[r].sira || ogeler[r].eslesti != ogeler_[r].eslesti) {
        if (ilk < 0) ilk = int(r);
        son = int(r);
      }
    ogeler_ = std::move(ogeler);
    if (ilk >= 0) Q_EMIT dataChanged(index(ilk), index(son));
    return false;
  }
  beginResetModel();
  ogeler_ = std::move(ogeler);
  endResetModel();
  return true;
}

// Returns a row's stored measurements and laid-out texts, measuring only when width, font, chip or
// vote text differ from last time. The reference points into the hash and must not be kept across
// another call, which may insert. The layout is stored from (0, 0), so a row that only moved is
// not measured again.
RehberCizici::Olcu &RehberCizici::olcu(const QModelIndex &i, int genislik, const QFont &f) const {
  const auto *m = static_cast<const RehberModeli *>(i.model());
  const RehberModeli::Oge &o = m->oge(i.row());
  // Keyed by topic and line instead of row, so folding and filtering keep the entries. The + 1
  // turns the header's -1 into 0: for topic 3 the lower half is 0 for the header and 1 for its
  // first line.
  const quint64 anahtar = (quint64(quint32(o.konu)) << 32) | quint32(o.satir + 1);
  const bool baska = o.satir < 0 && m->baskaTur(i.row());
  const QString oy = m->oy(i.row());
  auto it = olculer_.find(anahtar);
  if (it != olculer_.end() && it->genislik == genislik && it->baska == baska && it->oy == oy && it->yazi == f)
    return *it;
  const Yer yer = rehberYerlesim(*m, i.row(), 0, 0, genislik - 2 * kRehberYan, f);
  return *olculer_.insert(anahtar, Olcu{genislik, oy, baska, f, yer, {}, {}});
}

QSize RehberCizici::sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const {
  const int w = rehberGenislik(o);
  const auto *m = static_cast<const RehberModeli *>(i.model());
  return QSize(w, olcu(i, w, o.font).yer.yukseklik + rehberCevre(m->oge(i.row())));
}

// The vote button's rectangle in the view, or an empty one for a header, another kind of line or a
// line already voted for. It is shifted by the same margins as in paint(), so the area that reacts
// is the area drawn.
QRect RehberCizici::dugmeAlani(const QRect &satir, const QModelIndex &i, const QFont &f) const {
  const auto *m = static_cast<const RehberModeli *>(i.model());
  const RehberModeli::Oge &o = m->oge(i.row());
  if (o.satir < 0 || m->konu(i.row()).satirlar.at(o.satir).tur != QLatin1String("yok") ||
      !m->oy(i.row()).isEmpty())
    return {};
  return olcu(i, satir.width(), f).yer.sag.translated(satir.left() + kRehberYan, satir.top() + kRehberUst);
}

void RehberCizici::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const {
  const auto *m = static_cast<const RehberModeli *>(i.model());
  const RehberModeli::Oge &oge = m->oge(i.row());
  const Konu &k = m->konu(i.row());
  const QFont &f = o.font;
  const QRect r = o.rect;
  p->save();
  p->setRenderHint(QPainter::Antialiasing);

  // The card: one rounded frame over the topic's lines, each line drawing its
  // slice; a line between the first and the last has only the two sides.
  const bool ilk = oge.satir < 0;
  const int alt = oge.son ? r.bottom() + 1 - kRehberAra : r.bottom() + 1;
  if (ilk || oge.son) {
    // Where the card goes on above or below this row, the rectangle reaches 20 pixels past it and
    // the clip cuts that off. The corners of radius 8 thus show only at the card's real ends. The
    // 0.5 offsets put the one-pixel pen on whole pixels.
    QRectF kart(r.left() + 0.5, ilk ? r.top() + 0.5 : r.top() - 20, r.width() - 1,
                (oge.son ? alt - 0.5 : r.bottom() + 21) - (ilk ? r.top() + 0.5 : r.top() - 20));
    p->setClipRect(QRect(r.left(), r.top(), r.width(), alt - r.top()));
    p->setPen(QPen(tema::renk(tema::Rol::kenar), 1));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(kart, 8, 8);
    p->setClipping(false);
  } else {
    p->fillRect(QRect(r.left(), r.top(), 1, r.height()), tema::renk(tema::Rol::kenar));
    p->fillRect(QRect(r.right(), r.top(), 1, r.height()), tema::renk(tema::Rol::kenar));
  }

  const int x = r.left() + kRehberYan, y = r.top() + kRehberUst, en = r.width() - 2 * kRehberYan;
  // Not const, because rehberYaz stores the laid-out glyphs in this entry for the next repaint.
  Olcu &olcu = this->olcu(i, r.width(), f);
  const RehberYeri yer = rehberKaydir(olcu.yer, x, y);
  const auto yaz = [p](const QRect &a, const QFont &yf, const QColor &c, const QString &metin, int hiza) {
    p->setFont(yf);
    p->setPen(c);
    p->drawText(a, hiza, metin);
  };
  // A text from the top left of `a`, wrapped within its width with `sar`.
  const auto yazKalici = [p](QStaticText &st, const QRect &a, const QFont &yf, const QColor &c,
                             const QString &metin,
                             bool sar = true) { rehberYaz(p, st, a, yf, c, metin, sar); };

  if (ilk) {
    QFont sf = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A font set in pixels has a point size of -1; the fixed-width font then keeps its own size.
    sf.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() : sf.pointSizeF());
    yaz(yer.sira, sf, tema::renk(tema::Rol::metinIkincil), QString::number(oge.sira),
        Qt::AlignRight | Qt::AlignVCenter);
    yazKalici(olcu.metin, yer.baslik, isletme_ayar_liste::yaziTipi(f, 16, QFont::DemiBold),
              tema::renk(tema::Rol::metin), k.baslik);
    if (!yer.cip.isEmpty()) {
      p->setPen(Qt::NoPen);
      p->setBrush(tema::renk(tema::Rol::zemin));
      p->drawRoundedRect(QRectF(yer.cip), 8, 8);
      yaz(yer.cip, rehberCipFontu(f), tema::renk(tema::Rol::metinOrta), QStringLiteral("başka tür"),
          Qt::AlignCenter);
    }
    yaz(yer.ok, f, tema::renk(tema::Rol::metinIkincil), oge.acik ? QStringLiteral("▾") : QStringLiteral("▸"),
        Qt::AlignCenter);
    // The rule lies 8 below the content, in the 8 + 1 that rehberCevre adds for an open header.
    if (oge.acik) {
      p->setPen(QPen(tema::renk(tema::Rol::kenar), 1));
      const int cy = y + yer.yukseklik + 8;
      p->drawLine(QPointF(x, cy + 0.5), QPointF(x + en, cy + 0.5));
    }
    p->restore();
    return;
  }

  const Satir &s = k.satirlar.at(oge.satir);
  if (s.tur == QLatin1String("alt")) {
    yazKalici(olcu.metin, yer.metin, isletme_ayar_liste::yaziTipi(f, 14, QFont::Bold),
              tema::renk(tema::Rol::metinKoyu), s.metin);
    p->restore();
    return;
  }
  // The box: its own fill and border, the search mark's amber border in place of the border.
  QColor zemin, kenar, yazi = tema::renk(tema::Rol::metin), isaretRengi;
  int kalinlik = 1;
  if (s.tur == QLatin1String("uyari")) {
    zemin = tema::renk(tema::Rol::hataZeminAcik);
    kenar = tema::renk(tema::Rol::hataKenar);
    yazi = isaretRengi = tema::renk(tema::Rol::hata);
    kalinlik = 2;
  } else if (s.tur == QLatin1String("arti")) {
    zemin = tema::renk(tema::Rol::basariZemin);
    kenar = tema::renk(tema::Rol::basariVurgu);
    isaretRengi = tema::renk(tema::Rol::basari);
  } else if (s.tur == QLatin1String("eksi")) {
    zemin = tema::renk(tema::Rol::hataZeminAcik);
    kenar = tema::renk(tema::Rol::hataKenar);
    isaretRengi = tema::renk(tema::Rol::hata);
  } else if (s.tur == QLatin1String("yok")) {
    zemin = tema::renk(tema::Rol::bilgiZemin);
    kenar = tema::renk(tema::Rol::bilgiKenar);
    yazi = tema::renk(tema::Rol::bilgiMetin);
  } else if (s.tur == QLatin1String("nerede")) {
    zemin = tema::renk(tema::Rol::zemin);
    yazi = tema::renk(tema::Rol::metinIkincil);
  }
  // The mark only changes the border. The layout keeps 2 pixels for it in every box, so a marked
  // line keeps its height and needs no new measuring. A plain line has no box of its own and gets
  // just this outline.
  if (oge.eslesti) {
    kenar = tema::renk(tema::Rol::uyariVurgu);
    kalinlik = 2;
  }
  if (zemin.isValid() || kenar.isValid())
    isletme_ayar_rehber::_kutuCiz(p, yer.kutu, zemin, kenar, kalinlik, 6, o.palette.color(QPalette::Base));
  if (rehberIsaretli(s.tur)) {
    yazKalici(olcu.yan, yer.isaret, isletme_ayar_liste::yaziTipi(f, 0, QFont::Bold), isaretRengi,
              rehberIsaret(s.tur), false);
    yazKalici(olcu.metin, yer.metin,
              s.tur == QLatin1String("uyari") ? isletme_ayar_liste::yaziTipi(f, 0, QFont::DemiBold) : f, yazi,
              s.metin);
  } else if (s.tur == QLatin1String("yok")) {
    p->setPen(Qt::NoPen);
    p->setBrush(tema::renk(tema::Rol::marka));
    p->drawRoundedRect(QRectF(yer.isaret), 8, 8);
    yaz(yer.isaret, rehberCipFontu(f), tema::renk(tema::Rol::markaUstu), QStringLiteral("Henüz yok"),
        Qt::AlignCenter);
    yazKalici(olcu.metin, yer.metin, f, yazi, s.metin);
    const QString oy = m->oy(i.row());
    if (oy.isEmpty()) {
      // While a send or withdrawal runs, all vote buttons are grey, in step with the callback in
      // _konuAlani that ignores presses then.
      const bool bekliyor = m->bekliyor();
      p->setPen(Qt::NoPen);
      p->setBrush(tema::renk(bekliyor ? tema::Rol::metinSonuk : tema::Rol::marka));
      p->drawRoundedRect(QRectF(yer.sag), 6, 6);
      yaz(yer.sag, isletme_ayar_liste::yaziTipi(f, 12, QFont::DemiBold), tema::renk(tema::Rol::markaUstu),
          rehberDugmeMetni(), Qt::AlignCenter);
    } else {
      yazKalici(olcu.yan, yer.sag, f, tema::renk(tema::Rol::marka), oy);
    }
  } else {
    const QString metin = s.tur == QLatin1String("nerede")
                              ? yazi_tipi::yedekli(QStringLiteral("📍 "), QString()) + s.metin
                              : s.metin;
    yazKalici(olcu.metin, yer.metin, f, yazi, metin);
  }
  p->restore();
}

RehberListesi::RehberListesi(QWidget *ust) : TamBoyListe(ust) {
  cizici_ = new RehberCizici(this);
  setItemDelegate(cizici_);
}

bool RehberListesi::dugmede(const QModelIndex &i, const QPoint &p) const {
  return cizici_->dugmeAlani(visualRect(i), i, font()).contains(p);
}

// The callback comes last: opening a topic resets the model, after which `i` is no longer valid.
// Headers react over their whole row, lines only on the vote button.
void RehberListesi::mouseReleaseEvent(QMouseEvent *e) {
  const QPoint p = e->position().toPoint();
  const QModelIndex i = indexAt(p);
  QListView::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton || !i.isValid()) return;
  if (i.data(RehberModeli::TurRol).toString() == QLatin1String("baslik")) {
    if (basligaBasildi) basligaBasildi(i);
  } else if (dugmede(i, p) && oylandi) {
    oylandi(i);
  }
}

void RehberListesi::mouseMoveEvent(QMouseEvent *e) {
  const QPoint p = e->position().toPoint();
  const QModelIndex i = indexAt(p);
  elImleci(i.isValid() &&
           (i.data(RehberModeli::TurRol).toString() == QLatin1String("baslik") || dugmede(i, p)));
  QListView::mouseMoveEvent(e);
}

// Gives the keyboard the same actions as the mouse: Space and the Enter keys fold the current
// header or press the current line's vote button. The key counts as handled even on a line without
// a button, so it does not reach the base class.
void RehberListesi::keyPressEvent(QKeyEvent *e) {
  const QModelIndex i = currentIndex();
  const bool bas = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (bas && i.isValid()) {
    if (i.data(RehberModeli::TurRol).toString() == QLatin1String("baslik")) {
      if (basligaBasildi) basligaBasildi(i);
    } else if (!cizici_->dugmeAlani(visualRect(i), i, font()).isEmpty() && oylandi) {
      oylandi(i);
    }
    e->accept();
    return;
  }
  QListView::keyPressEvent(e);
}

// ------------------------------------------------------------ the box's topics

void UygulamaRehberiKutusu::konulariCiz(bool yeniden) {
  QWidget *ust = bilgiDuzeni_->parentWidget();
  bilesenler::duzeniBosalt(bilgiDuzeni_);
  // Must run after the notes are added, because it hides the note area when its layout is empty.
  // The height is set only when degistir reports new rows; for unchanged ones the old height still
  // fits.
  const auto bitir = [&](std::vector<RehberModeli::Oge> ogeler) {
    const bool bos = ogeler.empty();
    // The same lines keep their heights: only new lines are measured.
    const bool yeni = model_->degistir(std::move(ogeler), yeniden);
    liste_->setVisible(!bos);
    if (!bos && yeni) {
      liste_->yuksekligiAyarla();
      // The new height taken up the page's layouts (topics, card, box, the
      // page's scroll area) at once: they pass it on one posted request at
      // a time, and the page would be laid out and painted once a step.
      for (int n = 0; n < 6; ++n) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      // The view's own item layout, due on its zero timer after the first
      // paint, done now: it would repaint the whole list a second time.
      liste_->doItemsLayout();
    }
    ust->setVisible(bilgiDuzeni_->count() > 0);
  };
  if (!konular_) {
    // Stands in for the list until the guide is there, showing either the wait or yuklemeHatasi_,
    // with _rehberiOku as the retry. The error text is read only in this branch, so an old one has
    // no effect after a later success.
    auto *d = OkumaDurumu::cizilen(
        QStringLiteral("rehberOkuma"), yuklemeHatasi_, [this] { return _rehberiOku(); }, this, ust);
    d->rolleriAyarla(ogeler::Rol::ikincil, ogeler::Rol::hata);
    bilgiDuzeni_->addWidget(d);
    bitir({});
    return;
  }
  const QList<Gosterilen> l = gosterilenler();
  const bool araniyor = !ara_->text().trimmed().isEmpty();
  if (l.isEmpty()) {
    auto *kutu = new QFrame(ust);
    kutu->setObjectName(QStringLiteral("bulunamadi"));
    ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("#bulunamadi{border-radius:8px;}"));
    auto *y = new QVBoxLayout(kutu);
    y->setContentsMargins(12, 10, 12, 10);
    y->addWidget(rehberYazi(
        QStringLiteral("\"") + ara_->text() +
            QStringLiteral("\" için bir şey bulunamadı. Uygulamada olmayan bir şey mi arıyorsunuz?"),
        kutu, QStringLiteral("bulunamadiMetni")));
    QPushButton *b = isletme_ayar_odeme_ortak::cerceveliDugme(
        QStringLiteral("Bize önerin"),
        [this] {
          // Carries the search words over as a draft suggestion; the resulting textChanged also
          // updates the send button.
          oneri_->setPlainText(ara_->text().trimmed());
          // The suggestion box into view, centred.
          for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (auto *a = qobject_cast<QScrollArea *>(w)) {
              a->ensureWidgetVisible(oneriKutusu_, 0, a->viewport()->height() / 2);
              break;
            }
        },
        {}, true, kutu);
    b->setObjectName(QStringLiteral("bizeOnerin"));
    y->addWidget(b, 0, Qt::AlignLeft);
    bilgiDuzeni_->addWidget(kutu);
    bitir({});
    return;
  }
  std::vector<RehberModeli::Oge> ogeler;
  int sira = 0;
  for (const Gosterilen &g : l) {
    ++sira;
    const Konu &k = *g.b;
    // The distance from the start of konular_ gives the topic's index. This works because
    // gosterilenler hands out pointers into that list, and constData() does not make the list copy
    // itself.
    const int no = int(g.b - konular_->constData());
    const bool acik = araniyor || acik_.contains(k.baslik);
    const int n = int(k.satirlar.size());
    // A closed topic is one row that is both the first and the last of its card. An open one with
    // two lines gives three rows, of which only the third is the last. `sira` counts the topics
    // shown, so numbering starts at 1 again in every filtered list.
    ogeler.push_back({no, -1, sira, acik, !acik || n == 0, false});
    if (!acik) continue;
    for (int i = 0; i < n; ++i)
      ogeler.push_back({no, i, sira, true, i == n - 1,
                        g.eslesen.contains(i) && k.satirlar[i].tur != QLatin1String("alt")});
  }
  bitir(std::move(ogeler));
}

// Refreshes the send button, the message and the cards of sent suggestions. It runs from ciz() and
// after every edit of the text field, so it must not change that field itself.
void UygulamaRehberiKutusu::onerileriCiz() {
  // At least three characters must remain after trimming, so blanks alone cannot be sent, and no
  // other send or withdrawal may be running.
  gonder_->setEnabled(oneri_->toPlainText().trimmed().size() >= 3 && !oneriliyor_);
  oneriMesajEtiketi_->setText(oneriMesaji_);
  oneriMesajEtiketi_->setVisible(!oneriMesaji_.isEmpty());
  QWidget *ust = oneriListesi_->parentWidget();
  bilesenler::duzeniBosalt(oneriListesi_);
  if (oneriler_.isEmpty()) return;
  auto *cz = new QFrame(ust);
  cz->setFrameShape(QFrame::HLine);
  ogeler::rol(cz, ogeler::Rol::kenarCizgisi);
  oneriListesi_->addWidget(cz);
  auto *b = rehberYazi(QStringLiteral("Önerileriniz"), ust);
  renk::stilVer(b, QStringLiteral("font-weight:600;font-size:12pt;"));
  oneriListesi_->addWidget(b);
  for (const Oneri &o : oneriler_) {
    auto *kart = new QFrame(ust);
    kart->setObjectName(QStringLiteral("oneriKarti"));
    ogeler::rol(kart, ogeler::Rol::yuzey, QStringLiteral("#oneriKarti{border-radius:6px;}"));
    auto *y = new QVBoxLayout(kart);
    y->setContentsMargins(8, 6, 8, 6);
    const QString &konu = o.konu, &metin = o.metin;
    // A vote has a subject and usually no text, a typed suggestion only a text. If both are there
    // they are joined as "subject — text".
    QString bas = konu.isEmpty() ? metin : konu;
    if (!konu.isEmpty() && !metin.isEmpty()) bas += QStringLiteral(" — ") + metin;
    y->addWidget(rehberYazi(bas, kart, QStringLiteral("oneriMetni")));
    auto *satir = new QWidget(kart);
    auto *sd = new ogeler::AkisDuzeni(satir, 8);
    sd->setContentsMargins(0, 0, 0, 0);
    const QString &durum = o.durum;
    const RehberOneriDurumu d = rehberOneriDurumu(durum);
    auto *cip = rehberYazi(d.etiket, satir, QStringLiteral("durum"));
    cip->setWordWrap(false);
    ogeler::rol(cip, d.rol, QStringLiteral("border-radius:8px;padding:1px 6px;font-size:11px;"));
    sd->addWidget(cip);
    const std::optional<qint64> &ms = o.zaman;
    auto *z = rehberYazi(
        ms && *ms > 0 ? tema::tarihMetni(*ms) + QLatin1Char(' ') + tema::saatMetni(*ms) : QStringLiteral("-"),
        satir, QStringLiteral("zaman"));
    z->setWordWrap(false);
    ogeler::rol(z, ogeler::Rol::ikincil);
    sd->addWidget(z);
    // Only a suggestion still in its first state can be withdrawn; with any other status the
    // button is not made.
    if (durum == QLatin1String("yeni")) {
      auto *g = new QPushButton(QStringLiteral("geri al"), satir);
      g->setObjectName(QStringLiteral("geriAl"));
      g->setEnabled(!oneriliyor_);
      ogeler::rol(g, ogeler::Rol::sonukBaglanti);
      // The id is copied into the handler because `o` refers to an element of oneriler_, which the
      // next _onerileriOku replaces.
      connect(g, &QPushButton::clicked, this, [this, id = o.id] { bilesenler::arkada(_geriAl(id), this); });
      sd->addWidget(g);
    }
    y->addWidget(satir);
    const QString &yanit = o.yanit;
    if (!yanit.isEmpty())
      y->addWidget(rehberYazi(QStringLiteral("Yanıtımız: ") + yanit, kart, QStringLiteral("yanit")));
    oneriListesi_->addWidget(kart);
  }
}
