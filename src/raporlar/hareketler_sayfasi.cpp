#include "raporlar/hareketler_sayfasi.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ortak/hareketler/hareketler.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "platform/takvim_adlari.h"
#include "raporlar/raporlar_arka.h"
#include "tema/hareket_renkleri.h"
#include "tema/tema.h"
#include "veri/havuz.h"
#include "veri/islem_gunlugu.h"
#include "zemvar/agac_dinle.h"
#include "zemvar/paketler.h"

namespace {

qint64 zamanOku(const Json &z) { return z.is_number() ? havuz::tamSayi(z) : 0; }

QString metinOf(const Json &d) {
  return d.is_string() ? json::qs(d.get_ref<const std::string &>()) : QString();
}

// Texts that repeat over the rows (who, the section, the operation), made
// once per merge and shared by its rows. The keys are the records' own bytes,
// which outlive it.
class OrtakMetinler {
 public:
  const QString &operator()(const Json &d) {
    if (!d.is_string()) return bos_;
    const std::string &b = d.get_ref<const std::string &>();
    auto it = metinler_.find(std::string_view(b));
    if (it == metinler_.end()) it = metinler_.emplace(std::string_view(b), json::qs(b)).first;
    return it->second;
  }

 private:
  std::unordered_map<std::string_view, QString> metinler_;
  const QString bos_;
};

// `on` before a record's text value (nothing after it for any other value),
// in one text.
QString onEkli(char16_t on, const Json &d) {
  QString s;
  if (!d.is_string()) return QString(QChar(on));
  const std::string &b = d.get_ref<const std::string &>();
  if (std::all_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    s.reserve(qsizetype(b.size()) + 1);
    s.append(QChar(on)).append(QLatin1StringView(b.data(), qsizetype(b.size())));
    return s;
  }
  return QChar(on) + json::qs(b);
}

HareketlerSayfasi::Satir olaySatiriOf(const hareketler::OlayUyeleri &u, OrtakMetinler &ortak) {
  HareketlerSayfasi::Satir s;
  s.id = onEkli(u'o', *u.id);
  s.kategori = QStringLiteral("Kurye hareketleri");
  const QString &ad = ortak(*u.kuryeAd);
  s.kim = ad.isEmpty() ? QStringLiteral("Kurye") : ad;
  s.metin = hareketler::olayMetni(u);
  s.renk = hareket_renkleri::olayRengi(metinOf(*u.renk));
  s.zaman = zamanOku(*u.zaman);
  return s;
}

HareketlerSayfasi::Satir gunlukSatiriOf(const hareketler::KayitUyeleri &u, const QList<Json> &kaynak,
                                        qsizetype kayit, OrtakMetinler &ortak) {
  HareketlerSayfasi::Satir s;
  if (u.degisen->is_object()) {
    s.kaynak = kaynak;
    s.kayit = kayit;
  }
  const Json &id = *u.id;
  // A whole number is written as its JSON text would be, without the text.
  if (id.is_number_integer() || id.is_number_unsigned()) {
    char b[24];
    const auto [son, hata] = id.is_number_unsigned() ? std::to_chars(b, b + sizeof b, id.get<quint64>())
                                                     : std::to_chars(b, b + sizeof b, id.get<qint64>());
    s.id.reserve(1 + (son - b));
    s.id.append(u'g').append(QLatin1StringView(b, son - b));
  } else {
    s.id = QStringLiteral("g") + (id.is_string() ? json::metin(id)
                                  : id.is_null() ? QString()
                                                 : json::qs(id.dump()));
  }
  s.islem = ortak(*u.islem);
  s.kategori = ortak(*u.kategori);
  const QString &kim = ortak(*u.kim);
  s.kim = kim.trimmed().isEmpty() ? QStringLiteral("Sistem") : kim;
  s.metin = hareketler::hareketCumlesi(u);
  s.renk = hareket_renkleri::islemRengi(s.islem);
  s.zaman = zamanOku(*u.zaman);
  return s;
}

}  // namespace

HareketlerSayfasi::Satir HareketlerSayfasi::olaySatiri(const Json &olay) {
  OrtakMetinler ortak;
  return olaySatiriOf(hareketler::olayUyeleri(olay), ortak);
}

HareketlerSayfasi::Satir HareketlerSayfasi::gunlukSatiri(const Json &kayit) {
  OrtakMetinler ortak;
  const QList<Json> kaynak{kayit};
  return gunlukSatiriOf(hareketler::kayitUyeleri(kaynak[0]), kaynak, 0, ortak);
}

const Json *HareketlerSayfasi::Satir::degisen() const {
  if (kayit < 0 || kayit >= kaynak.size()) return nullptr;
  return raporlar_arka::degisen(kaynak[kayit]);
}

QList<HareketlerSayfasi::Satir> HareketlerSayfasi::birlestir(const QList<Json> &olaylar,
                                                             const QList<Json> &gunluk) {
  // Each record's members are found once; the order is found over their
  // times first, and each row is made once in its place (not moved at every
  // step of the sort).
  const qsizetype no = olaylar.size(), n = no + gunluk.size();
  std::vector<hareketler::OlayUyeleri> ou;
  std::vector<hareketler::KayitUyeleri> gu;
  ou.reserve(size_t(no));
  gu.reserve(size_t(gunluk.size()));
  std::vector<std::pair<qint64, qsizetype>> sira;
  sira.reserve(size_t(n));
  for (qsizetype i = 0; i < no; ++i) {
    ou.push_back(hareketler::olayUyeleri(olaylar[i]));
    sira.emplace_back(zamanOku(*ou.back().zaman), i);
  }
  for (qsizetype i = 0; i < gunluk.size(); ++i) {
    gu.push_back(hareketler::kayitUyeleri(gunluk[i]));
    sira.emplace_back(zamanOku(*gu.back().zaman), no + i);
  }
  std::stable_sort(sira.begin(), sira.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
  OrtakMetinler ortak;
  QList<Satir> s;
  s.reserve(n);
  for (const auto &[zaman, i] : sira)
    s.append(i < no ? olaySatiriOf(ou[size_t(i)], ortak)
                    : gunlukSatiriOf(gu[size_t(i - no)], gunluk, i - no, ortak));
  return s;
}

namespace {

// Appends `parca` lowered as QString::toLower lowers it, which maps each
// character on its own: the pieces of a searched text can be lowered apart.
// A character of the basic plane is lowered in place, as QChar::toLower
// lowers it, which is the same but for the one whose lower case is two
// characters (U+0130) and for pairs of surrogates: a piece holding either is
// lowered whole.
void kucukEkle(QString &hedef, QStringView parca) {
  const qsizetype bas = hedef.size();
  hedef.resize(bas + parca.size());
  QChar *y = hedef.data() + bas;
  for (const QChar c : parca) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
      *y++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
    } else if (u == 0x130 || c.isSurrogate()) {
      hedef.resize(bas);
      hedef.append(parca.toString().toLower());
      return;
    } else {
      *y++ = c.toLower();
    }
  }
}

// The same for UTF-8 bytes (the changed fields written as JSON).
void kucukEkle(QString &hedef, std::string_view parca) {
  for (const char c : parca)
    if (static_cast<unsigned char>(c) >= 0x80) {
      kucukEkle(hedef, QString::fromUtf8(parca.data(), qsizetype(parca.size())));
      return;
    }
  const qsizetype bas = hedef.size();
  hedef.resize(bas + qsizetype(parca.size()));
  QChar *y = hedef.data() + bas;
  for (const char c : parca) *y++ = QChar(char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c));
}

// Appends `d` written as Json::dump() writes it, lowered, for what a
// journal's changed fields mostly hold: maps, lists, whole numbers, truth
// values, null and texts of printable ASCII needing no escape. Anything else
// (a real, a text beyond ASCII or with a character to escape) gives false,
// part of it written: degisenKucukEkle takes it back and uses dump().
bool jsonKucukEkle(QString &hedef, const Json &d) {
  const auto metinEkle = [&hedef](const std::string &m) {
    for (const char c : m)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 || c == '"' ||
          c == '\\')
        return false;
    hedef.append(u'"');
    kucukEkle(hedef, std::string_view(m));
    hedef.append(u'"');
    return true;
  };
  switch (d.type()) {
    case Json::value_t::object: {
      hedef.append(u'{');
      bool ilk = true;
      for (auto it = d.begin(); it != d.end(); ++it) {
        if (!ilk) hedef.append(u',');
        ilk = false;
        if (!metinEkle(it.key())) return false;
        hedef.append(u':');
        if (!jsonKucukEkle(hedef, *it)) return false;
      }
      hedef.append(u'}');
      return true;
    }
    case Json::value_t::array: {
      hedef.append(u'[');
      bool ilk = true;
      for (const Json &e : d) {
        if (!ilk) hedef.append(u',');
        ilk = false;
        if (!jsonKucukEkle(hedef, e)) return false;
      }
      hedef.append(u']');
      return true;
    }
    case Json::value_t::string:
      return metinEkle(d.get_ref<const std::string &>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
      char b[24];
      const auto [son, hata] = d.is_number_unsigned() ? std::to_chars(b, b + sizeof b, d.get<std::uint64_t>())
                                                      : std::to_chars(b, b + sizeof b, d.get<std::int64_t>());
      kucukEkle(hedef, std::string_view(b, size_t(son - b)));
      return true;
    }
    case Json::value_t::boolean:
      hedef.append(d.get<bool>() ? QLatin1StringView("true") : QLatin1StringView("false"));
      return true;
    case Json::value_t::null:
      hedef.append(QLatin1StringView("null"));
      return true;
    default:
      return false;
  }
}

// The changed fields as dump() writes them, lowered, without a text of their
// own when they can be written in place.
void degisenKucukEkle(QString &hedef, const Json &d) {
  const qsizetype bas = hedef.size();
  if (jsonKucukEkle(hedef, d)) return;
  hedef.resize(bas);
  kucukEkle(hedef, std::string_view(d.dump()));
}

}  // namespace

QList<HareketlerSayfasi::Satir> HareketlerSayfasi::suz(const QList<Satir> &satirlar, const Suzgec &f) {
  const QString aranan = f.arama.trimmed().toLower();
  QList<Satir> s;
  // The searched text of a row (its sentence, who, its section and the
  // changed fields as written), put together in one buffer kept for all rows
  // and lowered in place: a row costs no allocation of its own.
  // Lowered piece by piece (the same as lowering the whole); who and the
  // section repeat over the rows and are lowered once each.
  // They are shared texts (made once per merge), so they are looked up by
  // their data: hashing each row's two texts again was an eighth of a search.
  QString metin;
  QHash<std::pair<const QChar *, qsizetype>, QString> kucukler;
  const auto kucuk = [&kucukler](const QString &p) -> const QString & {
    const std::pair<const QChar *, qsizetype> anahtar(p.constData(), p.size());
    auto it = kucukler.constFind(anahtar);
    if (it == kucukler.cend()) it = kucukler.insert(anahtar, p.toLower());
    return *it;
  };
  for (const auto &r : satirlar) {
    if (!f.bolum.isEmpty() && r.kategori != f.bolum) continue;
    if (!f.kisi.isEmpty() && r.kim != f.kisi) continue;
    if (!f.islem.isEmpty() && r.islem != f.islem) continue;
    if (!aranan.isEmpty()) {
      metin.resize(0);
      kucukEkle(metin, r.metin);
      metin.append(u' ').append(kucuk(r.kim)).append(u' ').append(kucuk(r.kategori)).append(u' ');
      if (const Json *d = r.degisen()) degisenKucukEkle(metin, *d);
      if (!metin.contains(aranan)) continue;
    }
    s.append(r);
  }
  return s;
}

qint64 HareketlerSayfasi::basMs(const QDate &bas) { return bas.startOfDay().toMSecsSinceEpoch(); }

qint64 HareketlerSayfasi::bitMs(const QDate &bas, const QDate &bit) {
  const QDate son = bit < bas ? bas : bit;
  return son.startOfDay().toMSecsSinceEpoch() + 86400000 - 1;
}

HareketlerSayfasi::HareketlerSayfasi(const Isletme &isletme, QWidget *ust)
    : QWidget(ust), kod_(isletme.kod), bas_(QDate::currentDate()), bit_(QDate::currentDate()) {
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  dis->addWidget(kaydirma);
  auto *icerik = new QWidget;
  kaydirma->setWidget(icerik);
  auto *d = new QVBoxLayout(icerik);
  d->setContentsMargins(16, 16, 16, 16);
  auto *baslik = new QLabel(QStringLiteral("Hareket kaydı"));
  ogeler::rol(baslik, ogeler::Rol::metin, QStringLiteral("font-size:18px;font-weight:600;"));
  d->addWidget(baslik);

  auto *cubuk = new QHBoxLayout;
  basDugmesi_ = new QPushButton;
  bitDugmesi_ = new QPushButton;
  basDugmesi_->setObjectName(QStringLiteral("basGunu"));
  bitDugmesi_->setObjectName(QStringLiteral("bitGunu"));
  ogeler::rol(basDugmesi_, ogeler::Rol::sessiz);
  ogeler::rol(bitDugmesi_, ogeler::Rol::sessiz);
  // The day picker opens beside the page and leaves the event loop to it:
  // the day is taken when the person picks one, nothing when it is closed.
  const auto tarihAc = [this](bool baslangic) {
    auto *secici = new QDialog(this);
    secici->setObjectName(QStringLiteral("tarihSecici"));
    secici->setAttribute(Qt::WA_DeleteOnClose);
    auto *y = new QVBoxLayout(secici);
    auto *takvim = new QCalendarWidget(secici);
    takvim->setObjectName(QStringLiteral("takvim"));
    takvim_adlari::turkce(takvim);
    takvim->setMinimumDate(baslangic ? QDate(2024, 1, 1) : bas_);
    takvim->setMaximumDate(QDate::currentDate());
    takvim->setSelectedDate(baslangic ? bas_ : bit_);
    y->addWidget(takvim);
    connect(takvim, &QCalendarWidget::activated, secici, &QDialog::accept);
    connect(takvim, &QCalendarWidget::clicked, secici, &QDialog::accept);
    connect(secici, &QDialog::finished, this, [this, baslangic, takvim](int sonuc) {
      if (sonuc == QDialog::Accepted) tarihSec(baslangic, takvim->selectedDate());
    });
    secici->setWindowModality(Qt::WindowModal);
    bilesenler::icerigeSigdir(secici);
    secici->open();
  };
  connect(basDugmesi_, &QPushButton::clicked, this, [tarihAc] { tarihAc(true); });
  connect(bitDugmesi_, &QPushButton::clicked, this, [tarihAc] { tarihAc(false); });
  cubuk->addWidget(basDugmesi_);
  cubuk->addWidget(new QLabel(QStringLiteral("–")));
  cubuk->addWidget(bitDugmesi_);
  bolumKutusu_ = new QComboBox;
  kisiKutusu_ = new QComboBox;
  islemKutusu_ = new QComboBox;
  for (auto *k : {bolumKutusu_, kisiKutusu_, islemKutusu_}) {
    cubuk->addWidget(k);
    connect(k, &QComboBox::activated, this, [this] {
      if (dolduruluyor_) return;
      Suzgec s = suzgec_;
      s.bolum = bolumKutusu_->currentData().toString();
      s.kisi = kisiKutusu_->currentData().toString();
      s.islem = islemKutusu_->currentData().toString();
      suzgecAyarla(s);
    });
  }
  arama_ = new QLineEdit;
  arama_->setPlaceholderText(QStringLiteral("Ara"));
  arama_->setFixedWidth(160);
  connect(arama_, &QLineEdit::textChanged, this, [this](const QString &t) {
    Suzgec s = suzgec_;
    s.arama = t;
    suzgecAyarla(s);
  });
  cubuk->addWidget(arama_);
  temizle_ = new QPushButton(QStringLiteral("Temizle"));
  ogeler::rol(temizle_, ogeler::Rol::sessiz);
  connect(temizle_, &QPushButton::clicked, this, [this] {
    arama_->blockSignals(true);
    arama_->clear();
    arama_->blockSignals(false);
    suzgecAyarla({});
  });
  cubuk->addWidget(temizle_);
  cubuk->addStretch(1);
  d->addLayout(cubuk);
  hataSeridi_ = new QLabel;
  hataSeridi_->setWordWrap(true);
  ogeler::rol(hataSeridi_, ogeler::Rol::hataKutusu, QStringLiteral("padding:8px;border-radius:8px;"));
  d->addWidget(hataSeridi_);
  govde_ = new QVBoxLayout;
  d->addLayout(govde_);
  d->addStretch(1);

  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(30000);
  connect(zamanlayici_, &QTimer::timeout, this, &HareketlerSayfasi::gunlukYukle);
  zamanlayici_->start();
  yukle();
  ciz();
}

HareketlerSayfasi::~HareketlerSayfasi() = default;

void HareketlerSayfasi::yukle() {
  akis_.reset();
  akis_ = raporlar_arka::olayKaydi(kod_, basMs(bas_), bitMs(bas_, bit_));
  QPointer<HareketlerSayfasi> ben(this);
  akis_->dinle(
      [ben](const Json &deger) {
        if (!ben) return;
        ben->olaylar_ = raporlar_arka::olaylar(deger);
        ben->birlesik_.reset();
        ben->ciz();
      },
      [ben](std::exception_ptr) {
        // the journal rows are still shown
        if (!ben) return;
        ben->olaylar_ = QList<Json>();
        ben->birlesik_.reset();
        ben->ciz();
      });
  gunlukYukle();
}

void HareketlerSayfasi::gunlukYukle() {
  const int sira = ++sayac_;
  [](QPointer<HareketlerSayfasi> ben, int sira, QString kod, qint64 bas, qint64 bit) -> QCoro::Task<> {
    if (ben) co_await ben->gunlukOku(sira, kod, bas, bit);
  }(this, sira, kod_, basMs(bas_), bitMs(bas_, bit_));
}

QCoro::Task<> HareketlerSayfasi::gunlukOku(int sira, QString kod, qint64 bas, qint64 bit) {
  QPointer<HareketlerSayfasi> ben(this);
  QList<Json> cevap;
  std::exception_ptr hata;
  // Locals, not temporaries, in a co_await's arguments.
  QString basIso = islem_gunlugu::isoUtc(bas);
  QString bitIso = islem_gunlugu::isoUtc(bit);
  try {
    cevap = co_await raporlar_arka::islemGunlugu(kod, basIso, bitIso);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben || sira != sayac_) co_return;  // closed, or a newer read started
  if (hata) {
    hata_ = paketler::hataMetni(hata);
  } else {
    gunluk_ = std::move(cevap);
    birlesik_.reset();
  }
  ciz();
}

std::optional<QList<HareketlerSayfasi::Satir>> HareketlerSayfasi::satirlar() const {
  if (!olaylar_ || !gunluk_) return std::nullopt;
  if (!birlesik_) birlesik_ = birlestir(*olaylar_, *gunluk_);
  return birlesik_;
}

QList<HareketlerSayfasi::Satir> HareketlerSayfasi::gecenler() const {
  const auto s = satirlar();
  return s ? suz(*s, suzgec_) : QList<Satir>();
}

void HareketlerSayfasi::tarihSec(bool baslangic, const QDate &gun) {
  if (!gun.isValid()) return;
  olaylar_.reset();
  gunluk_.reset();
  birlesik_.reset();
  sayfa_ = 0;
  if (baslangic) {
    bas_ = gun;
    if (bas_ > bit_) bit_ = bas_;
  } else {
    bit_ = gun;
  }
  yukle();
  ciz();
}

void HareketlerSayfasi::suzgecAyarla(const Suzgec &s) {
  suzgec_ = s;
  sayfa_ = 0;
  ciz();
}

void HareketlerSayfasi::sayfaSec(int s) {
  sayfa_ = s;
  ciz();
}

QWidget *HareketlerSayfasi::satirOgesi(const Satir &s, bool tekGun) {
  auto *w = new QWidget;
  w->setObjectName(QStringLiteral("hareketSatiri"));
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 6, 0, 6);
  auto *ust = new QHBoxLayout;
  auto *nokta = new QLabel;
  nokta->setFixedSize(10, 10);
  nokta->setStyleSheet(QStringLiteral("border-radius:5px;background:%1;").arg(tema::css(s.renk)));
  ust->addWidget(nokta, 0, Qt::AlignVCenter);
  const QString saat =
      tekGun ? tema::saatMetni(s.zaman) : tema::tarihMetni(s.zaman).left(5) + u' ' + tema::saatMetni(s.zaman);
  auto *zaman = new QLabel(saat);
  zaman->setFixedWidth(96);
  ogeler::rol(zaman, ogeler::Rol::ikincil);
  ust->addWidget(zaman);
  // Who and the section after the sentence; a part that is empty leaves no
  // separator behind.
  const QString kimVeBolum = hareketler::noktaliBirlestir({s.kim, s.kategori});
  QString html = s.metin.toHtmlEscaped();
  if (!kimVeBolum.isEmpty())
    html += ogeler::parca(QStringLiteral("&nbsp;&nbsp;&nbsp;") + kimVeBolum.toHtmlEscaped(),
                          ogeler::Vurgu::ikincil, QStringLiteral("font-size:11px;"));
  auto *metin = new QLabel(html);
  metin->setObjectName(QStringLiteral("hareketMetni"));
  metin->setTextFormat(Qt::RichText);
  metin->setWordWrap(true);
  ust->addWidget(metin, 1);
  d->addLayout(ust);
  if (const Json *degisen = s.degisen())
    for (const auto &c : hareketler::degisenler(*degisen)) {
      auto *l = new QLabel(QStringLiteral("%1: %2 → <b>%3</b>")
                               .arg(hareketler::alanAdi(c.alan).toHtmlEscaped(),
                                    ogeler::parca(hareketler::degerYazi(c.alan, c.eski).toHtmlEscaped(),
                                                  ogeler::Vurgu::ikincil, {}, "s"),
                                    hareketler::degerYazi(c.alan, c.yeni).toHtmlEscaped()));
      l->setTextFormat(Qt::RichText);
      l->setContentsMargins(106, 0, 0, 0);
      d->addWidget(l);
    }
  return w;
}

void HareketlerSayfasi::ciz() {
  basDugmesi_->setText(tema::tarihMetni(basMs(bas_)));
  bitDugmesi_->setText(tema::tarihMetni(basMs(bit_)));
  hataSeridi_->setText(hata_);
  hataSeridi_->setVisible(!hata_.isEmpty());
  temizle_->setVisible(!suzgec_.bolum.isEmpty() || !suzgec_.kisi.isEmpty() || !suzgec_.islem.isEmpty() ||
                       !suzgec_.arama.isEmpty());

  const auto hepsi = satirlar();
  // the choice boxes
  dolduruluyor_ = true;
  std::set<QString> bolumler, kisiler;
  if (hepsi)
    for (const auto &r : *hepsi) {
      bolumler.insert(r.kategori);
      kisiler.insert(r.kim);
    }
  const auto doldur = [](QComboBox *k, const QString &hepsiMetni,
                         const QList<QPair<QString, QString>> &secenekler, const QString &secili) {
    k->clear();
    k->addItem(hepsiMetni, QString());
    int yer = 0;
    for (int i = 0; i < secenekler.size(); ++i) {
      k->addItem(secenekler[i].second, secenekler[i].first);
      if (secenekler[i].first == secili && !secili.isEmpty()) yer = i + 1;
    }
    k->setCurrentIndex(yer);
  };
  QList<QPair<QString, QString>> b, p;
  for (const auto &x : bolumler) b.append({x, x});
  for (const auto &x : kisiler) p.append({x, x});
  doldur(bolumKutusu_, QStringLiteral("Tüm bölümler"), b, suzgec_.bolum);
  doldur(kisiKutusu_, QStringLiteral("Herkes"), p, suzgec_.kisi);
  doldur(islemKutusu_, QStringLiteral("Tüm işlemler"),
         {{QStringLiteral("ekle"), QStringLiteral("Ekleme")},
          {QStringLiteral("degistir"), QStringLiteral("Değişiklik")},
          {QStringLiteral("sil"), QStringLiteral("Silme")}},
         suzgec_.islem);
  dolduruluyor_ = false;

  bilesenler::duzeniBosalt(govde_);
  if (!hepsi) {
    // A failed journal read is said in the strip above; loading stays below it
    // until the journal has been read once.
    auto *l = new OkumaDurumu;
    l->kenarlariAyarla(0, 0, 0, 0);
    govde_->addWidget(l);
    Q_EMIT cizildi();
    return;
  }
  const QList<Satir> gecen = suz(*hepsi, suzgec_);
  const int enSon = gecen.isEmpty() ? 0 : int((gecen.size() - 1) / SayfaDugmeleri::sayfaBoyu);
  sayfa_ = std::clamp(sayfa_, 0, enSon);
  auto *icerik = new QWidget;
  auto *d = new QVBoxLayout(icerik);
  d->setContentsMargins(0, 0, 0, 0);
  if (gecen.size() > SayfaDugmeleri::sayfaBoyu) {
    auto *sayfalar = new SayfaDugmeleri(int(gecen.size()), sayfa_, [this](int s) { sayfaSec(s); });
    sayfalar->setObjectName(QStringLiteral("hareketSayfalari"));
    d->addWidget(sayfalar);
  }
  if (gecen.isEmpty()) {
    auto *l = new QLabel(QStringLiteral("Hareket yok."));
    ogeler::rol(l, ogeler::Rol::ikincil);
    d->addWidget(l);
  }
  const bool tekGun = bas_ == bit_;
  const int ilk = sayfa_ * SayfaDugmeleri::sayfaBoyu;
  for (int i = ilk; i < std::min<int>(int(gecen.size()), ilk + SayfaDugmeleri::sayfaBoyu); ++i) {
    if (i > ilk) {
      auto *cizgi = new QFrame;
      cizgi->setFrameShape(QFrame::HLine);
      ogeler::rol(cizgi, ogeler::Rol::zemin, QStringLiteral("max-height:1px;"));
      d->addWidget(cizgi);
    }
    d->addWidget(satirOgesi(gecen[i], tekGun));
  }
  auto *bolum = new Bolum(QStringLiteral("Hareketler"), icerik, QVariant(int(gecen.size())));
  bolum->setObjectName(QStringLiteral("hareketlerBolumu"));
  govde_->addWidget(bolum);
  Q_EMIT cizildi();
}
