/*
 * Builds the settings page of one business: tab buttons, a scrolling area of boxes and a search
 * field whose results float above them. Selecting a tab marks it as opened and runs _kutulariKur,
 * which creates the boxes of opened tabs whose conditions hold, keeps those already built and
 * shows the current tab's. Search results, links inside boxes and the shared anchor request meet
 * in _kutuyuAc, which selects the tab, scrolls to the box and can highlight it. Flags read
 * asynchronously run the same rebuild, so the state members have to be set before it is called.
 * Text anchors tie the box table, the search table, _kosul and kutuOlustur together and must
 * agree.
 */
#include "sayfalar/ayarlar.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "isletme_ayar/bolum_ayarlari.h"
#include "isletme_ayar/cihazlarim.h"
#include "isletme_ayar/dukkanlar.h"
#include "isletme_ayar/engelli_kuryeler.h"
#include "isletme_ayar/ice_aktarma.h"
#include "isletme_ayar/isletme_ayar_api.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_bildirimler.h"
#include "isletme_ayar/isletme_ayar_disk_arsivi.h"
#include "isletme_ayar/isletme_ayar_gecmis.h"
#include "isletme_ayar/isletme_ayar_hesap_sil.h"
#include "isletme_ayar/isletme_ayar_isletme.h"
#include "isletme_ayar/isletme_ayar_merkez.h"
#include "isletme_ayar/isletme_ayar_para_bakiye.h"
#include "isletme_ayar/isletme_ayar_para_kampanya.h"
#include "isletme_ayar/isletme_ayar_para_odeme.h"
#include "isletme_ayar/isletme_ayar_para_referans.h"
#include "isletme_ayar/isletme_ayar_para_reklam.h"
#include "isletme_ayar/isletme_ayar_para_sadakat.h"
#include "isletme_ayar/isletme_ayar_rehber.h"
#include "isletme_ayar/isletme_ayar_sorun.h"
#include "isletme_ayar/isletme_ayar_veri_yeri.h"
#include "isletme_ayar/isletme_ayar_verilerimi_indir.h"
#include "isletme_ayar/isletme_bilgileri.h"
#include "merkez/merkez_odemeler.h"
#include "ortak/ayar_parcalari/baglantilar.h"
#include "ortak/ayar_parcalari/isletme_ayar_alan.h"
#include "ortak/ekip/mudurler.h"
#include "ortak/ekip/vardiya_mudurleri.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ses/ses_ayarlari.h"
#include "tema/tema.h"
#include "tema/tema_secici.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/isletme_profili.h"
#include "veri/merkez.h"
#include "zemvar/oturum.h"

namespace {
// Time from opening a box to the start of its highlight's fade; the 200 ms fade itself comes on
// top. Shared by every page in the process and read when the timer is started, so a change leaves
// running timers alone.
std::chrono::milliseconds _vurguSuresi{2000};
std::chrono::milliseconds _kaydirmaSuresi{300};

// The boxes of the content, in order: anchor and tab.
const QList<std::pair<QString, QString>> &_kutuTablosu() {
  // The order here is the order on the page, and an anchor is also the key of its box in kutular_,
  // so it has to be unique. The tab must be a key of sekmeler(), and the same one the search entry
  // names: _kutuyuAc opens the entry's tab and gives up when the box is not visible there.
  static const QList<std::pair<QString, QString>> t{
      {"uygulama-rehberi", "rehber"},
      {"firma-bilgileri", "isletme"},
      {"isletme-profilleri", "isletme"},
      {"merkez-sistemi", "isletme"},
      {"calisma-alani-kutusu", "isletme"},
      {"kullanim-bedeli", "isletme"},
      {"sorun-bildir", "isletme"},
      {"odeme-yontemleri", "kasa"},
      {"sadakat-kupon", "kasa"},
      {"odeme-baglantilari", "kasa"},
      {"bolumler", "bolumler"},
      {"baglantilar", "baglantilar"},
      {"api-anahtarlari", "baglantilar"},
      {"devam-bildirimi", "bildirimler"},
      {"bildirim-sesleri", "bildirimler"},
      {"bakiye", "odeme"},
      {"reklam-ver", "odeme"},
      {"kampanya", "odeme"},
      {"referans", "odeme"},
      {"gecmis-kayitlar", "veriler"},
      {"veri-yeri", "veriler"},
      {"disk-arsivi", "veriler"},
      {"verilerimi-indir", "veriler"},
      {"ice-aktar", "veriler"},
      {"dukkanlar", "veriler"},
      {"hesap-sil", "veriler"},
      {"cihazlarim", "guvenlik"},
      {"vardiya-mudurleri", "guvenlik"},
      {"engellenenler", "guvenlik"},
      {"tema", "bilgisayar"},
  };
  return t;
}

// A box whose component is not built yet: its title and an honest note.
QWidget *_yerTutucu(const QString &baslik) {
  // Made without a parent; _bilesen adopts it. The style rule names the object, so the rounded
  // corners stay off the frames inside.
  auto *f = new QFrame;
  f->setObjectName(QStringLiteral("yerTutucu"));
  ogeler::rol(f, ogeler::Rol::kart, QStringLiteral("#yerTutucu{border-radius:18px;}"));
  auto *y = new QVBoxLayout(f);
  y->setContentsMargins(20, 16, 20, 16);
  y->addWidget(new YerTutucuSayfa(baslik, f, YerTutucuSayfa::Tur::Bolum));
  return f;
}

// The shift managers box: the managers on shift at this device and, for a
// business of its own (not a headquarters' branch), after a gap of 16 the
// managers card and the person's own daily code.
QWidget *_mudurSutunu(const QString &kod, bool merkezde) {
  auto *w = new QWidget;
  w->setObjectName(QStringLiteral("mudurSutunu"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  y->addWidget(new VardiyaMudurleri(kod, w));
  // The flag is read once, while the column is built. When it changes later, the box has to be
  // built anew, which is why _merkezOku deletes the old one.
  if (!merkezde) {
    y->addSpacing(16);
    y->addWidget(new Mudurler(kod, w));
    y->addWidget(new GunlukKodum(kod, false, w));
  }
  return w;
}

// Asked anew on each call and not stored, so a rebuild or a search follows the account as it is at
// that moment.
bool _mudurVar() { return cihaz_yetkisi::mudurHesabi(); }

}  // namespace

namespace ayarlar {

// Gives the buttons their order. The key names the button ("sekme:" and the key), selects the tab
// and is what the box and search tables refer to.
const QList<Sekme> &sekmeler() {
  static const QList<Sekme> s{
      {"Rehber ve öğretici", "rehber"},
      {"İşletme", "isletme"},
      {"Ödeme ve kasa", "kasa"},
      {"Bölümler", "bolumler"},
      {"Bağlantılar ve API", "baglantilar"},
      {"Bildirimler", "bildirimler"},
      {"Bakiye ve ödemeler", "odeme"},
      {"Veriler", "veriler"},
      {"Güvenlik", "guvenlik"},
      {"Bu bilgisayar", "bilgisayar"},
  };
  return s;
}

// An unknown key gives an empty text; a search entry with such a tab could then be found just by
// its keywords and title.
QString sekmeAdi(const QString &anahtar) {
  for (const Sekme &s : sekmeler())
    if (s.anahtar == anahtar) return s.ad;
  return {};
}

// Each entry holds the keywords, the title, the target and the tab. Results keep this order and
// Enter opens the first: "yedek" finds "Disk arşivi" before "Verilerimi indir". Targets are the
// names callers ask for and may differ from the box's anchor; _takmaAd translates them.
const QList<AramaGirdisi> &aramaTablosu() {
  static const QList<AramaGirdisi> t{
      {"nasıl çalışır yardım tanıtım öğretici kılavuz açıklama yapabilecekleriniz engeller işletme türleri",
       "Uygulama rehberi", "uygulama-rehberi", "rehber"},
      {"kişisel bilgiler belgeler fotoğraf telefon tema renk", "Firma bilgileri ve profil", "firma-bilgileri",
       "isletme"},
      {"şube profil geç profil sil yeni işletme", "İşletmelerim", "isletme-profilleri", "isletme"},
      {"merkez şube bayi holding çok işletme geç tek şubeye dön", "Merkez sistemi", "merkez-sistemi",
       "isletme"},
      {"çalışma alanı merkez sınır harita bölge şehir adres konum", "Konum ve sınırlar", "calisma-alani",
       "isletme"},
      {"aylık ücret ödeme abonelik fatura", "Uygulama kullanım bedeli", "kullanim-bedeli", "isletme"},
      {"hata destek şikâyet yardım", "Sorun bildir", "sorun-bildir", "isletme"},
      {"ödeme şekli nakit kart multinet sodexo yemek kartı havale ekle sil", "Ödeme yöntemleri",
       "odeme-yontemleri", "kasa"},
      {"damga kartı puan indirim kupon kodu müşteri", "Sadakat ve kupon", "sadakat-kupon", "kasa"},
      {"pos cihazı sanal pos online ödeme kasa programı kurulum", "Ödeme ve POS bağlantıları",
       "odeme-baglantilari", "kasa"},
      {"masa stok muhasebe siparişler whatsapp ürünler çalışanlar araçlar kiralama kuryeler menü aç kapat",
       "Bölümler", "bolumler", "bolumler"},
      {"pos platform yemeksepeti getir trendyol entegrasyon", "Bağlantılar", "baglantilar", "baglantilar"},
      {"api anahtar entegrasyon geliştirici", "API anahtarları", "api-anahtarlari", "baglantilar"},
      {"geç kalan gelmeyen mesai girmedi saatte günde kapalı gün sonu özet kapanış", "Devam bildirimleri",
       "devam-bildirimi", "bildirimler"},
      {"ses uyarı bildirim izin gecikme iptal rezerve yeni sipariş ürün ekleme kasa mutfak telefon alarm "
       "acil siren ses düzeyi sessiz",
       "Bildirim ve uygulama sesleri", "bildirim-sesleri", "bildirimler"},
      {"bakiye yükle kredi kartı havale eft ödeme paytr hareketler fatura kullanım bedeli yapay zekâ",
       "Bakiye ve ödemeler", "bakiye", "odeme"},
      {"reklam indirim ürün bölgesel ulusal çalışanlara reklam bütçe izleme", "Reklam ver", "reklam-ver",
       "odeme"},
      {"kampanya whatsapp müşteri mesaj ödül cüzdan puan iban haberdar ol", "Müşterilere kampanya mesajı",
       "kampanya", "odeme"},
      {"referans no kurye firması bonus getiren", "Referans no", "referans", "odeme"},
      {"geçmiş veri eski sistem makine arıza bakım araç csv tavsiye yorum puan internet", "Geçmiş kayıtlar",
       "gecmis-kayitlar", "veriler"},
      {"cihaz sunucu eşle eşleme makineler yerel hafıza maliyet", "Veri yeri: cihaz ya da sunucu",
       "veri-yeri", "veriler"},
      {"arşiv yedek klasör ana bilgisayar disk", "Disk arşivi", "disk-arsivi", "veriler"},
      {"dışa aktar indir yedek excel", "Verilerimi indir", "verilerimi-indir", "veriler"},
      {"içe aktar excel csv ürün kurye taşı", "Başka sistemden aktar", "ice-aktar", "veriler"},
      {"kayıt aktar dükkân davet işyeri", "Dükkânlar ve aktarılan kayıtlar", "dukkanlar", "veriler"},
      {"hesap silme kapat", "Hesabımı sil", "hesap-sil", "veriler"},
      {"cihaz ana cihaz yetki ekran türü el terminali tablet qr şirket cihazı eşleştirme kodu anonim çalışan "
       "girişi pos",
       "Cihazlarım", "cihazlarim", "guvenlik"},
      {"müdür vardiya günlük kod ana cihaz giriş müdür ekle vardiya planı kod zorunlu profil",
       "Vardiyadaki müdürler ve Müdürler", "vardiya-mudurleri", "guvenlik"},
      {"alarm kamera gaz kaçağı duman yangın dedektör acil panik hırsız sensör",
       "Güvenlik cihazları ve acil uyarı", "guvenlik-cihazlari", "guvenlik"},
      {"engel ceza kurye yasak", "Engellenenler ve cezalılar", "engellenenler", "guvenlik"},
      {"renk görünüm yeşil mavi mor turuncu bu bilgisayar", "Tema", "tema", "bilgisayar"},
  };
  return t;
}

// Folds a text so that Turkish letters and their plain forms compare equal: "ŞİKÂYET" and
// "sikayet" both become "sikayet". The query and the table's texts must both pass through it.
QString _sade(const QString &metin) {
  QString s = metin;
  // Both capital forms of i are replaced before lower-casing, since lower-casing "İ" by itself
  // leaves a combining dot behind the i, and "sikayet" would then not be found. The dotless "ı"
  // follows in the table below, which lists lower-case letters and so has to come after toLower.
  s.replace(QStringLiteral("İ"), QStringLiteral("i"));
  s.replace(QLatin1Char('I'), QLatin1Char('i'));
  s = s.toLower();
  static const QList<std::pair<QChar, QChar>> harfler{
      {u'ç', u'c'}, {u'ğ', u'g'}, {u'ı', u'i'}, {u'ö', u'o'}, {u'ş', u's'},
      {u'ü', u'u'}, {u'â', u'a'}, {u'î', u'i'}, {u'û', u'u'}, {u'é', u'e'},
  };
  for (const auto &[a, b] : harfler) s.replace(a, b);
  return s;
}

// Two search targets have no box of their own name: one box carries a longer anchor, and the
// security devices share the box of "cihazlarim". Other anchors come back unchanged, so applying
// it twice does no harm.
QString _takmaAd(const QString &capa) {
  if (capa == QLatin1String("calisma-alani")) return QStringLiteral("calisma-alani-kutusu");
  if (capa == QLatin1String("guvenlik-cihazlari")) return QStringLiteral("cihazlarim");
  return capa;
}

void vurguSuresiAyarla(std::chrono::milliseconds sure) { _vurguSuresi = sure; }
void kaydirmaSuresiAyarla(std::chrono::milliseconds sure) { _kaydirmaSuresi = sure; }

}  // namespace ayarlar

using namespace ayarlar;

BildirimSesleriKutusu::BildirimSesleriKutusu(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("BildirimSesleriKutusu"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->addWidget(new SesAyarlari(this));
}

AyarlarSayfasi::AyarlarSayfasi(Isletme isletme, QWidget *ust) : QWidget(ust), isletme_(std::move(isletme)) {
  setObjectName(QStringLiteral("ayarlar") + isletme_.kod);
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(20, 16, 20, 0);
  auto *ustSatir = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("Ayarlar"), this);
  renk::stilVer(baslik, QStringLiteral("font-size:20px;font-weight:bold;"));
  ustSatir->addWidget(baslik);
  ustSatir->addStretch();
  ara_ = new QLineEdit(this);
  ara_->setObjectName(QStringLiteral("ayarAra"));
  ara_->setPlaceholderText(QStringLiteral("Ayar ara"));
  ara_->setFixedWidth(288);
  ogeler::rol(ara_, ogeler::Rol::koyuCerceveliAlan,
              QStringLiteral("QLineEdit{border-radius:4px;padding:3px 6px;}"));
  ara_->installEventFilter(this);
  ustSatir->addWidget(ara_);
  dis->addLayout(ustSatir);

  auto *govde = new QWidget(this);
  sekmeDuzeni_ = new QBoxLayout(QBoxLayout::LeftToRight, govde);
  sekmeDuzeni_->setContentsMargins(0, 0, 0, 0);
  sekmeDuzeni_->setSpacing(24);
  sekmeKutusu_ = new QWidget;
  auto *sy = new QBoxLayout(QBoxLayout::TopToBottom, sekmeKutusu_);
  sy->setContentsMargins(0, 0, 0, 0);
  for (const Sekme &s : sekmeler()) {
    auto *b = new QPushButton(s.ad, sekmeKutusu_);
    b->setObjectName(QStringLiteral("sekme:") + s.anahtar);
    const QString a = s.anahtar;
    connect(b, &QPushButton::clicked, this, [this, a] { _sekmeSec(a); });
    sy->addWidget(b);
    sekmeDugmeleri_.insert(s.anahtar, b);
  }
  sy->addStretch();
  // The tab buttons scroll sideways when the page is narrow.
  sekmeKaydirma_ = bilesenler::kaydirmaAlani(govde);
  sekmeKaydirma_->setObjectName(QStringLiteral("sekmeKaydirma"));
  sekmeKaydirma_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sekmeKaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sekmeKaydirma_->setWidget(sekmeKutusu_);
  sekmeKaydirma_->setFixedWidth(192);
  sekmeDuzeni_->addWidget(sekmeKaydirma_);
  alan_ = bilesenler::kaydirmaAlani(govde);
  alan_->setObjectName(QStringLiteral("ayarIcerik"));
  auto *icerik = new QWidget(alan_);
  kutuDuzeni_ = new QVBoxLayout(icerik);
  kutuDuzeni_->setContentsMargins(0, 0, 0, 24);
  kutuDuzeni_->setSpacing(0);
  alan_->setWidget(icerik);
  sekmeDuzeni_->addWidget(alan_, 1);
  dis->addWidget(govde, 1);

  // This row is no entry of kutular_: it is made once, lives as long as the content and is put
  // into the layout by each run of _kutulariKur.
  guvenlikSatiri_ = new QWidget(icerik);
  auto *gy = new QHBoxLayout(guvenlikSatiri_);
  gy->setContentsMargins(0, 0, 0, 16);
  auto *gm = new QLabel(QStringLiteral("Telefon numarası ve kişisel bilgiler: "), guvenlikSatiri_);
  ogeler::rol(gm, ogeler::Rol::orta, QStringLiteral("font-size:14px;"));
  gy->addWidget(gm);
  auto *bag = new QPushButton(QStringLiteral("İşletme › Firma bilgileri › Profil"), guvenlikSatiri_);
  bag->setObjectName(QStringLiteral("profilBaglantisi"));
  bag->setFlat(true);
  bag->setCursor(Qt::PointingHandCursor);
  ogeler::rol(bag, ogeler::Rol::altiCiziliBaglanti, QStringLiteral("QPushButton{font-size:14px;}"));
  connect(bag, &QPushButton::clicked, this,
          [this] { _kutuyuAc(QStringLiteral("firma-bilgileri"), QStringLiteral("isletme")); });
  gy->addWidget(bag);
  gy->addStretch();

  // The results float over the page under the search field.
  sonuclar_ = new QFrame(this);
  sonuclar_->setObjectName(QStringLiteral("aramaSonuclari"));
  ogeler::rol(sonuclar_, ogeler::Rol::kart, QStringLiteral("#aramaSonuclari{border-radius:8px;}"));
  auto *golge = new QGraphicsDropShadowEffect(sonuclar_);
  golge->setBlurRadius(16);
  golge->setOffset(0, 4);
  sonuclar_->setGraphicsEffect(golge);
  // The layout installs itself on the frame. _sonuclariCiz casts it back to QVBoxLayout without a
  // check, so its type has to stay the same.
  new QVBoxLayout(sonuclar_);
  sonuclar_->hide();
  // The frame is shown or hidden before the rows are drawn, because _sonuclariCiz copies the
  // frame's visibility to each row.
  connect(ara_, &QLineEdit::textChanged, this, [this] {
    sonuclar_->setVisible(!ara_->text().trimmed().isEmpty());
    _sonuclariCiz();
  });
  // The matches are computed again here and not taken from the drawn rows, so Enter fits the text
  // as it stands. An empty or unmatched query does nothing.
  connect(ara_, &QLineEdit::returnPressed, this, [this] {
    const auto b = _bulunan();
    if (!b.isEmpty()) _kutuyuAc(b.first().hedef, b.first().sekme);
  });

  connect(&ayarCapasi(), &Gozlenen::degisti, this, [this] { _capayaGit(); });
  _sekmeleriCiz();
  _kutulariKur();

  // These reads come last because a QCoro task starts at once and may finish without suspending;
  // by then the layouts, buttons and first boxes must exist. The tasks are not kept: each runs on
  // by itself and checks that the page still lives.
  _bayrakOku(Bayrak::kurye);
  _bayrakOku(Bayrak::api);
  _bayrakOku(Bayrak::kisit);
  _merkezOku();
}

AyarlarSayfasi::~AyarlarSayfasi() = default;

// Reads one flag and rebuilds the boxes with it. The page can be destroyed while the read is
// pending, so the code is copied beforehand and no member is touched after the await until the
// QPointer has been checked.
QCoro::Task<> AyarlarSayfasi::_bayrakOku(Bayrak bayrak) {
  QPointer<AyarlarSayfasi> ben(this);
  const QString kod = isletme_.kod;
  const bool profilMi = bayrak == Bayrak::kurye;
  const bool kanallarMi = bayrak == Bayrak::api;
  std::optional<IsletmeProfili> profil;
  std::optional<merkez::Kisit> kisit;
  std::optional<bool> api;
  try {
    if (profilMi) {
      profil = co_await isletme_profili::oku(kod);
    } else if (kanallarMi) {
      api = co_await isletme_ayar_arka::apiKanaliAcik(kod);
    } else {
      kisit = co_await merkez::kisitOku(kod);
    }
  } catch (...) {
    // The box keeps its last state; the page's reads are silent.
    co_return;
  }
  if (!ben) co_return;
  if (profilMi) {
    // A missing profile says nothing about the couriers, so the flag keeps its value, just as
    // after a failed read.
    if (!profil) co_return;
    kurye_ = profil->kuryeAcik;
  } else if (kanallarMi) {
    if (!api) co_return;
    api_ = *api;
  } else {
    // Unlike the other two flags, an unset answer counts here as "not restricted". On a change the
    // old balance box is removed and _kutulariKur builds the other kind; if its tab was not opened
    // yet, take gives null and the delete does nothing.
    const bool k = kisit && kisit->kisitli();
    // The balance box changes its kind with the restrictions.
    if (k != kisitli_) delete kutular_.take(QStringLiteral("bakiye"));
    kisitli_ = k;
  }
  _kutulariKur();
  // The matches depend on the API and courier flags, so a list that is open must be drawn again;
  // with an empty query there is none.
  if (!ara_->text().trimmed().isEmpty()) _sonuclariCiz();
}

QCoro::Task<> AyarlarSayfasi::_merkezOku() {
  QPointer<AyarlarSayfasi> ben(this);
  bool m = false;
  try {
    m = co_await merkez::subeMerkezde(isletme_.kod);
  } catch (...) {
    // A failed check keeps the boxes as they are.
    co_return;
  }
  if (!ben) co_return;
  // The managers column took the old value when it was built. Removing it lets _kutulariKur create
  // it again, and merkezde_ has to be set before that call because kutuOlustur reads it.
  if (m != merkezde_) delete kutular_.take(QStringLiteral("vardiya-mudurleri"));
  merkezde_ = m;
  _kutulariKur();
}

// Decides whether this business and account may have the box at all; whether its tab has been
// opened is checked separately in _kutulariKur. The conditions for the API keys, the blocked
// couriers and the headquarters box are repeated in _bulunan, so a change to one of them belongs
// in both.
bool AyarlarSayfasi::_kosul(const QString &c) const {
  if (c == QLatin1String("isletme-profilleri")) return !merkezde_;
  if (c == QLatin1String("merkez-sistemi") || c == QLatin1String("vardiya-mudurleri")) return !_mudurVar();
  if (c == QLatin1String("api-anahtarlari")) return api_;
  if (c == QLatin1String("engellenenler")) return kurye_;
  return true;
}

// Creates the content of one box without a parent; the caller has to adopt it. Constructor
// arguments such as kisitli_ and merkezde_ are fixed at this point, so a later change needs a new
// box.
QWidget *AyarlarSayfasi::kutuOlustur(const QString &c) {
  const QString kod = isletme_.kod;
  if (c == QLatin1String("firma-bilgileri")) return new IsletmeBilgileriKutusu(isletme_);
  if (c == QLatin1String("odeme-baglantilari"))
    return new BaglantilarKarti(kod, QStringList{QStringLiteral("paket_api"), QStringLiteral("paytr")},
                                QStringLiteral("Ödeme ve POS bağlantıları"));
  if (c == QLatin1String("bolumler")) return new BolumAyarlariKarti(kod);
  if (c == QLatin1String("odeme-yontemleri")) return new OdemeYontemleriKutusu(kod);
  if (c == QLatin1String("referans")) return new ReferansKutusu(kod);
  if (c == QLatin1String("sadakat-kupon")) return new SadakatKuponKutusu(kod);
  if (c == QLatin1String("kampanya")) return new KampanyaGonderKutusu(kod);
  if (c == QLatin1String("reklam-ver")) return new ReklamVerKutusu(kod);
  if (c == QLatin1String("baglantilar"))
    return new BaglantilarKarti(kod, std::nullopt, QStringLiteral("Bağlantılar"));
  if (c == QLatin1String("bildirim-sesleri")) return new BildirimSesleriKutusu;
  if (c == QLatin1String("engellenenler")) return new EngellenenlerKarti(kod);
  if (c == QLatin1String("cihazlarim")) return new CihazlarimKutusu(kod);
  if (c == QLatin1String("tema")) return new tema::TemaSecici;
  if (c == QLatin1String("merkez-sistemi")) return new MerkezGecisiKutusu(isletme_.ad);
  if (c == QLatin1String("bakiye"))
    return kisitli_ ? static_cast<QWidget *>(new SubeBakiyesi(kod))
                    : static_cast<QWidget *>(new BakiyeKutusu(kod));
  if (c == QLatin1String("vardiya-mudurleri")) return _mudurSutunu(kod, merkezde_);
  // The link leads to a box of another tab. That merely hides this box, since its tab stays in
  // acilan_, so the widget still exists when the callback returns.
  if (c == QLatin1String("disk-arsivi"))
    return new DiskArsiviKutusu([ben = QPointer<AyarlarSayfasi>(this)] {
      if (ben) ben->_kutuyuAc(QStringLiteral("cihazlarim"), QStringLiteral("guvenlik"));
    });
  if (c == QLatin1String("verilerimi-indir")) return new VerilerimiIndirKutusu(kod, isletme_.ad);
  if (c == QLatin1String("veri-yeri")) return new VeriYeriKutusu;
  if (c == QLatin1String("hesap-sil")) return new HesapSilmeKarti;
  if (c == QLatin1String("isletme-profilleri")) return new IsletmeProfilleriKutusu(kod);
  if (c == QLatin1String("calisma-alani-kutusu")) return new CalismaAlaniKutusu(kod);
  if (c == QLatin1String("kullanim-bedeli")) return new KullanimBedelimKutusu(kod);
  if (c == QLatin1String("sorun-bildir")) return new SorunBildirKutusu(kod);
  if (c == QLatin1String("api-anahtarlari")) return new ApiAnahtarlariKutusu(kod);
  if (c == QLatin1String("devam-bildirimi")) return new DevamBildirimiKutusu(kod);
  if (c == QLatin1String("uygulama-rehberi")) return new UygulamaRehberiKutusu(kod);
  if (c == QLatin1String("ice-aktar")) return new IceAktarmaKutusu(kod);
  if (c == QLatin1String("dukkanlar")) return new DukkanlarKutusu(kod, isletme_.ad);
  if (c == QLatin1String("gecmis-kayitlar"))
    return new GecmisKayitlarKutusu(kod, isletme_.ad, [ben = QPointer<AyarlarSayfasi>(this)] {
      if (ben) ben->_kutuyuAc(QStringLiteral("ice-aktar"), QStringLiteral("veriler"));
    });
  // Every other box: the title its search entry gives it.
  QString baslik;
  // Targets are translated first, because c is a box anchor. The loop does not stop at a match, so
  // with several entries for one box the last title stays; with none the title is empty.
  for (const AramaGirdisi &g : aramaTablosu())
    if (_takmaAd(g.hedef) == c) baslik = g.baslik;
  return _yerTutucu(baslik);
}

// Wraps the content in the frame that kutular_ holds. The gap of 16 belongs to the frame, as the
// layout's own spacing is 0, so hiding a box takes its gap away too. The highlight is set on this
// frame and leaves the content's own effects alone.
QWidget *AyarlarSayfasi::_bilesen(const QString &c) {
  QWidget *ic = kutuOlustur(c);
  auto *k = new QFrame;
  k->setObjectName(QStringLiteral("kutu:") + c);
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(0, 0, 0, 16);
  ic->setParent(k);
  y->addWidget(ic);
  return k;
}

// Brings the boxes in line with the opened tabs and the conditions, and can be called at any time
// after a change of state. Boxes are built when their tab is first opened and kept afterwards:
// opening "veriler" creates its seven boxes, and going to another tab just hides them.
void AyarlarSayfasi::_kutulariKur() {
  plan_.clear();
  for (const auto &[capa, sekme] : _kutuTablosu()) {
    const bool olmali = acilan_.contains(sekme) && _kosul(capa);
    QWidget *var = kutular_.value(capa);
    // A box whose condition no longer holds is destroyed, not hidden, so whatever was typed into
    // it is lost.
    if (var && !olmali) {
      delete kutular_.take(capa);
      var = nullptr;
    }
    if (!var && olmali) kutular_.insert(capa, _bilesen(capa));
    if (olmali) plan_.append({capa, sekme});
  }
  // Re-lay the boxes in table order; hidden ones keep their state.
  while (kutuDuzeni_->count()) delete kutuDuzeni_->takeAt(0);
  // Above, just the layout items were deleted, the final stretch among them; the widgets are still
  // children of the content. Adding them again sets the order, and a new box gets its parent here,
  // which has to happen before setVisible or it would open as a window of its own.
  for (const Kutu &k : plan_) {
    QWidget *w = kutular_.value(k.capa);
    // In the table the security boxes stand right before the theme box, so this puts the row
    // beneath them. Without a theme box the row goes after the last box instead.
    if (k.capa == QLatin1String("tema")) kutuDuzeni_->addWidget(guvenlikSatiri_);
    kutuDuzeni_->addWidget(w);
    w->setVisible(k.sekme == sekme_);
  }
  if (!kutular_.contains(QStringLiteral("tema"))) kutuDuzeni_->addWidget(guvenlikSatiri_);
  guvenlikSatiri_->setVisible(sekme_ == QLatin1String("guvenlik"));
  // The button is made on the first run and found by its name afterwards, so repeated runs do not
  // add a second one. The search covers direct children, which keeps it out of the boxes.
  auto *cikis =
      alan_->widget()->findChild<QPushButton *>(QStringLiteral("cikisYap"), Qt::FindDirectChildrenOnly);
  if (!cikis) {
    cikis = new QPushButton(QStringLiteral("Çıkış yap"), alan_->widget());
    cikis->setObjectName(QStringLiteral("cikisYap"));
    ogeler::rol(cikis, ogeler::Rol::sessiz,
                QStringLiteral("QPushButton{border-radius:4px;padding:6px 14px;}"));
    connect(cikis, &QPushButton::clicked, this, [] { Oturum::cikis(); });
  }
  kutuDuzeni_->addWidget(cikis, 0, Qt::AlignLeft);
  kutuDuzeni_->addStretch();
  // A box built in this run has no effect yet, so the highlight must be applied after the boxes
  // are in place.
  _vurguCiz();
}

// The look depends on sekme_ and genis_, so a change of either must be followed by this call. In
// the narrow layout an unselected button is centred, while the selected one is aligned left in
// both layouts.
void AyarlarSayfasi::_sekmeleriCiz() {
  for (auto it = sekmeDugmeleri_.cbegin(); it != sekmeDugmeleri_.cend(); ++it) {
    const bool secili = it.key() == sekme_;
    const QString olcu = QStringLiteral("QPushButton{border-radius:8px;font-size:14px;padding:8px 12px;%1}")
                             .arg(secili || genis_ ? QStringLiteral("text-align:left;") : QString());
    ogeler::rol(it.value(),
                secili   ? ogeler::Rol::markaSecim
                : genis_ ? ogeler::Rol::koyuDuz
                         : ogeler::Rol::secenekAcik,
                olcu);
  }
}

// The tab is set and marked as opened first, since both calls below read these members. Selecting
// the current tab again builds nothing new.
void AyarlarSayfasi::_sekmeSec(const QString &anahtar) {
  sekme_ = anahtar;
  acilan_.insert(anahtar);
  _sekmeleriCiz();
  _kutulariKur();
}

// The whole trimmed query is searched as one piece in the keywords, title and tab name joined by
// spaces. Words must therefore stand side by side in that order: "pos cihazı" finds the payment
// connections, "cihazı pos" finds nothing.
QList<AramaGirdisi> AyarlarSayfasi::_bulunan() const {
  QList<AramaGirdisi> s;
  const QString q = _sade(ara_->text().trimmed());
  if (q.isEmpty()) return s;
  const bool mudur = _mudurVar();
  for (const AramaGirdisi &g : aramaTablosu()) {
    if (g.hedef == QLatin1String("api-anahtarlari") && !api_) continue;
    if (g.hedef == QLatin1String("engellenenler") && !kurye_) continue;
    if (g.hedef == QLatin1String("merkez-sistemi") && mudur) continue;
    if (_sade(g.anahtarlar + QLatin1Char(' ') + g.baslik + QLatin1Char(' ') + sekmeAdi(g.sekme)).contains(q))
      s << g;
  }
  return s;
}

// Draws the rows anew and places the frame. An empty query also ends in the "Bulunamadı." label,
// but the frame is hidden then and the label with it.
void AyarlarSayfasi::_sonuclariCiz() {
  auto *y = static_cast<QVBoxLayout *>(sonuclar_->layout());
  bilesenler::duzeniBosalt(y);
  const auto b = _bulunan();
  if (b.isEmpty()) {
    auto *l = new QLabel(QStringLiteral("Bulunamadı."), sonuclar_);
    ogeler::rol(l, ogeler::Rol::ikincil);
    y->addWidget(l);
    l->setVisible(sonuclar_->isVisible());
  }
  for (const AramaGirdisi &g : b) {
    auto *satir = new QPushButton(sonuclar_);
    satir->setObjectName(QStringLiteral("sonuc:") + g.hedef);
    satir->setFlat(true);
    auto *sy = new QHBoxLayout(satir);
    sy->setContentsMargins(8, 2, 8, 2);
    auto *bl = new QLabel(g.baslik, satir);
    bl->setObjectName(QStringLiteral("baslik"));
    renk::stilVer(bl, QStringLiteral("font-size:14px;"));
    sy->addWidget(bl, 1);
    auto *sl = new QLabel(sekmeAdi(g.sekme), satir);
    ogeler::rol(sl, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    sy->addWidget(sl);
    // A button takes its size hint from its own text, which is empty here, and not from the layout
    // inside it, so the row needs a height of its own.
    satir->setMinimumHeight(28);
    // Copies, because g refers to an element of the local list b, which is gone when the click
    // comes.
    const QString h = g.hedef, s = g.sekme;
    connect(satir, &QPushButton::clicked, this, [this, h, s] { _kutuyuAc(h, s); });
    y->addWidget(satir);
    // Shown now, not at the next turn of the event loop: Enter may follow
    // the typing at once.
    satir->setVisible(sonuclar_->isVisible());
  }
  // The place is worked out at each drawing, since the field moves with the page's width: 4 pixels
  // below it, as wide as the field and at most 320 high.
  const QPoint alt = ara_->mapTo(this, QPoint(0, ara_->height() + 4));
  sonuclar_->setFixedWidth(288);
  sonuclar_->adjustSize();
  sonuclar_->resize(288, std::min(320, sonuclar_->sizeHint().height()));
  sonuclar_->move(alt);
  sonuclar_->raise();
}

// Brings each box's effect in line with vurgu_. The property "gidiyor" marks an effect that is
// already fading out, so a repeated call does not start a second fade, and a box highlighted again
// during its fade gets a fresh effect in place of the old one.
void AyarlarSayfasi::_vurguCiz() {
  // The highlight is a shadow in the brand colour that comes and goes over
  // 200 ms; it leaves the box once it has faded.
  for (auto it = kutular_.cbegin(); it != kutular_.cend(); ++it) {
    QWidget *w = it.value();
    const bool vurgulu = vurgu_ == it.key();
    auto *g = qobject_cast<QGraphicsDropShadowEffect *>(w->graphicsEffect());
    if (vurgulu) {
      if (!g || g->property("gidiyor").toBool()) {
        g = new QGraphicsDropShadowEffect(w);
        QColor r = tema::marka();
        r.setAlphaF(0.4);
        g->setColor(r);
        g->setOffset(0, 0);
        g->setBlurRadius(0);
        w->setGraphicsEffect(g);
      }
      // Without a start value the animation begins at the current radius, so a call for a box
      // already at 8 changes nothing visible.
      auto *a = new QPropertyAnimation(g, "blurRadius", g);
      a->setDuration(200);
      a->setEndValue(8.0);
      a->start(QAbstractAnimation::DeleteWhenStopped);
    } else if (g && !g->property("gidiyor").toBool()) {
      g->setProperty("gidiyor", true);
      auto *a = new QPropertyAnimation(g, "blurRadius", g);
      a->setDuration(200);
      a->setEndValue(0.0);
      // Within the 200 ms the box may be deleted or highlighted anew. The effect is removed just
      // when the box still carries this very one; otherwise the new highlight would vanish.
      QPointer<QWidget> kutu(w);
      QPointer<QGraphicsDropShadowEffect> etki(g);
      connect(a, &QPropertyAnimation::finished, this, [kutu, etki] {
        if (kutu && etki && kutu->graphicsEffect() == etki) kutu->setGraphicsEffect(nullptr);
      });
      a->start(QAbstractAnimation::DeleteWhenStopped);
    }
  }
}

// Opens a box from a search result, a link or an anchor request: it closes the search, selects the
// tab and scrolls once the box is laid out. With vurgula false no new highlight is set and no
// timer started.
void AyarlarSayfasi::_kutuyuAc(QString capa, const QString &sekme, bool vurgula) {
  capa = _takmaAd(capa);
  // Clearing the field would emit textChanged and redraw the results, possibly while a click on
  // one of their rows is still being handled. The signals are blocked for that reason, and the
  // frame has to be hidden by hand.
  ara_->blockSignals(true);
  ara_->clear();
  ara_->blockSignals(false);
  sonuclar_->hide();
  // Set before the tab is selected, because _sekmeSec ends in _vurguCiz, which reads it.
  if (vurgula) vurgu_ = capa;
  _sekmeSec(sekme);
  QPointer<AyarlarSayfasi> ben(this);
  // A box built just now has no position yet, so the scrolling waits for the next turn of the
  // event loop.
  QTimer::singleShot(0, this, [ben, capa] {
    if (!ben) return;
    QWidget *k = ben->kutular_.value(capa);
    // The conditions may have kept the box from being built. Then the tab stays open where it is,
    // and kaydirildi is not emitted.
    if (!k || !k->isVisible()) return;
    ben->alan_->widget()->layout()->activate();
    auto *cubuk = ben->alan_->verticalScrollBar();
    // A box near the end cannot reach the top: with a maximum of 900 and a box at 1100 the target
    // is 900. Otherwise the bar would hit its end before the animation is over.
    const int hedef = std::min(cubuk->maximum(), k->y());
    auto *a = new QPropertyAnimation(cubuk, "value", cubuk);
    a->setDuration(int(_kaydirmaSuresi.count()));
    a->setEndValue(hedef);
    connect(a, &QPropertyAnimation::finished, ben, [ben, capa] {
      if (ben) Q_EMIT ben->kaydirildi(capa);
    });
    a->start(QAbstractAnimation::DeleteWhenStopped);
  });
  // The timer clears the highlight if it still belongs to this box. When box A is opened at 0 s
  // and box B at 1 s, A's timer at 2 s finds B in vurgu_ and leaves it; B's own timer ends it at 3
  // s.
  if (vurgula)
    QTimer::singleShot(_vurguSuresi, this, [ben, capa] {
      if (!ben || !ben->isVisible() || ben->vurgu_ != capa) return;
      ben->vurgu_.reset();
      ben->_vurguCiz();
    });
}

// Takes up a request left in ayarCapasi(). A hidden page leaves the request untouched. The name is
// compared with the search targets, not with the box anchors, and an unknown one is used up
// without opening anything.
void AyarlarSayfasi::_capayaGit() {
  const QString istek = ayarCapasi().deger();
  if (istek.isEmpty() || !isVisible()) return;
  // Cleared before the box is opened, so one request is served once. If the clearing calls this
  // method again, the empty text ends that call.
  ayarCapasi().ayarla(QString());
  for (const AramaGirdisi &g : aramaTablosu())
    if (g.hedef == istek) {
      _kutuyuAc(istek, g.sekme, false);
      return;
    }
}

// Escape in the search field drops the query and the results. Returning true stops the key here,
// so neither the field nor a parent acts on it.
bool AyarlarSayfasi::eventFilter(QObject *nesne, QEvent *olay) {
  if (nesne == ara_ && olay->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(olay)->key() == Qt::Key_Escape) {
    ara_->clear();
    sonuclar_->hide();
    return true;
  }
  return QWidget::eventFilter(nesne, olay);
}

void AyarlarSayfasi::showEvent(QShowEvent *olay) {
  QWidget::showEvent(olay);
  // A request made before the page existed sent it no signal, so the first showing looks for one.
  // It waits a turn so that the page is laid out before anything scrolls.
  if (!ilkKare_) {
    ilkKare_ = true;
    QPointer<AyarlarSayfasi> ben(this);
    QTimer::singleShot(0, this, [ben] {
      if (ben) ben->_capayaGit();
    });
  }
}

void AyarlarSayfasi::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  const bool genis = width() >= 768;
  // The layout changes just when the width crosses 768: going from 800 to 760 rearranges the page,
  // going on to 700 returns here.
  if (genis == genis_) return;
  genis_ = genis;
  sekmeDuzeni_->setDirection(genis ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  sekmeDuzeni_->setSpacing(genis ? 24 : 16);
  auto *sy = static_cast<QBoxLayout *>(sekmeKutusu_->layout());
  sy->setDirection(genis ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  if (genis) {
    // The tab column scrolls down when the window leaves it less height than
    // its tabs (a low window, the notices above the page).
    sekmeKaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sekmeKaydirma_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The narrow layout fixed the height, which sets both its minimum and maximum. Both must be
    // released, or the column would stay as low as the button row.
    sekmeKaydirma_->setMinimumHeight(0);
    sekmeKaydirma_->setMaximumHeight(QWIDGETSIZE_MAX);
    sekmeKaydirma_->setFixedWidth(192);
  } else {
    sekmeKaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sekmeKaydirma_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Releases the fixed width of 192 in the same way, so that the row can take the page's full
    // width.
    sekmeKaydirma_->setMinimumWidth(0);
    sekmeKaydirma_->setMaximumWidth(QWIDGETSIZE_MAX);
    // The direction has just changed, so the layout is recalculated before its height is read. The
    // scroll bar's height is added to leave room for it below the buttons.
    sy->activate();
    sekmeKaydirma_->setFixedHeight(sekmeKutusu_->sizeHint().height() +
                                   sekmeKaydirma_->horizontalScrollBar()->sizeHint().height());
  }
  // The buttons' alignment and colours depend on genis_, so they are drawn again after the switch.
  _sekmeleriCiz();
}
