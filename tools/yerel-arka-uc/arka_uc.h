// The stand-in backend: one object that answers the five services of the
// hosted backend (auth, rest, realtime, storage, functions) and the control
// interface for tests. Its state lives in memory and is written through to
// SQLite (a file with --veri, else in memory).
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>

#include "http_sunucu.h"
#include "platform/json.h"

class GercekZamanliSunucu;

class ArkaUc : public QObject {
  Q_OBJECT
 public:
  explicit ArkaUc(QString veriDosyasi, QObject *ust = nullptr);
  ~ArkaUc() override;

  // Opens the data store, loads the scenario and listens. On failure `hata` says why.
  bool baslat(quint16 port, const Json &senaryo, QString *hata);

  QString adres() const;
  // The demo's own web pages and outside services (demo_web.cpp), on a port of their own.
  QString webAdresi() const;
  QString anahtar() const { return QString::fromLatin1(anahtar_); }
  QString denetimAnahtari() const { return QString::fromLatin1(denetim_); }

 private:
  // Who is calling: the role of the bearer token.
  struct Kimlik {
    bool kullanici = false;  // a valid user access token
    Json iddialar;           // its claims
  };
  struct Aksaklik {
    int gecikmeMs = 0;
    int durum = 0;
    QByteArray govde;
    bool kopar = false;
    int adet = 1;
    QByteArray icerir;  // when set, only for a request whose path or body holds it
  };

  HttpCevap isle(const HttpIstek &istek);
  HttpCevap yonlendir(const HttpIstek &istek);
  void kaydet(const HttpIstek &istek);
  void cevapBasliklari(const HttpIstek &istek, HttpCevap &cevap) const;
  std::optional<HttpCevap> gecitDenetimi(const HttpIstek &istek) const;

  // Services (kimlik.cpp, rest.cpp, agac.cpp, depo.cpp, arka_uc.cpp).
  HttpCevap kimlik(const HttpIstek &istek, const QString &alt);
  HttpCevap rest(const HttpIstek &istek, const QString &alt);
  HttpCevap rpc(const HttpIstek &istek, const QString &ad);
  HttpCevap tablo(const HttpIstek &istek, const QString &ad);
  HttpCevap depo(const HttpIstek &istek, const QString &alt);
  HttpCevap fonksiyon(const HttpIstek &istek, const QString &ad);
  // Opens a sign-in account (kept in the data file); false when the address
  // is taken or a field is empty.
  bool kullaniciEkle(const QString &email, const QString &sifre);
  // Closes the sign-in account of that address (and its copy in the data
  // file); nothing when there is none.
  void kullaniciSil(const QString &email);
  HttpCevap denetim(const HttpIstek &istek, const QString &alt);
  HttpCevap demoWeb(const HttpIstek &istek);

  // Auth helpers.
  qint64 simdi() const;
  Json kullaniciNesnesi(const Json &k) const;
  HttpCevap oturumAc(const Json &kullanici, const QString &oturumNo, bool yeniGiris);
  HttpCevap kimlikHatasi(const HttpIstek &istek, int durum, const char *kod, const QString &mesaj) const;
  std::optional<Json> jetonCoz(const QString &jeton) const;
  // The caller's token on /rest/v1, or the 401 answer.
  std::optional<HttpCevap> restKimligi(const HttpIstek &istek, Kimlik *kimlik) const;

  // Scenario answers.
  // The first answer that matches; an answer with "adet" N holds for its
  // first N matching calls and is then dropped, so later answers (or the
  // built-in procedure) apply again.
  // `sorgu`: the query parameters of a function call; an answer that names
  // `sorgu` matches only a call that carries each of them with that value.
  std::optional<Json> cevapSec(const char *tur, const QString &ad, const Json &arguman,
                               const Json &sorgu = Json::object());
  void cevapSonrasi(const Json &cevap);
  // Puts an answer {"tur": "rpc"|"fonksiyon", "ad", ANSWER...} before the
  // others of its name; false when the kind or name is missing.
  bool oneCevapKoy(const Json &tanim);
  // The body of a scenario answer for these arguments: "cevap" with its time
  // stamps resolved, narrowed by "aralik".
  Json cevapDegeri(const Json &cevap, const Json &arguman) const;

  // Tree (agac.cpp).
  Json agacOku(const QString &yol) const;
  void agacYaz(const QString &yol, const Json &deger);
  void agacAdimlari(const Json &adimlar);
  static QStringList parcalar(const QString &yol);
  Json yoldanOkuOzetli(const Json &arguman);
  Json yolDinleme(const Json &arguman) const;
  Json kuryeKonumlari(const Json &arguman) const;
  static QString ozet(const Json &veri);
  void agacKaydet(const Json &onceki, const QString &ust);
  // The backend's watch over deliveries on their way (the scenario's
  // "ayarlar.yolda_gecikme_dk"): each live delivery out longer than that is a
  // notice under "aktifGecikmeler/<business>" whose minutes follow the clock;
  // one delivered or taken back takes its notice with it. Run after every
  // request and every few seconds.
  void yoldaGecikmeleri();

  // The order road (siparis_yolu.cpp): the procedures of a scenario with
  // "siparis_yolu", over the tables of its orders, tables and sales; nothing
  // when the scenario has none or the arguments are another function's.
  std::optional<HttpCevap> siparisYolu(const QString &ad, const Json &arguman);
  Json mutfakPaneli(const QString &firma);
  static QStringList siparisYoluYordamlari();
  // The disk archive (arsiv.cpp): "arsiv_parcasi" and "arsiv_yazildi" over the
  // scenario's "arsiv" records; nothing when the scenario has none.
  std::optional<HttpCevap> arsiv(const QString &ad, const Json &arguman);
  // Record kinds and their procedures (kayitlar.cpp): the scenario's
  // "kayitlar" and "yordamlar"; nothing for a procedure it does not declare.
  struct KayitBaglami {
    const Json *arguman = nullptr;
    QString firma;
    Json anahtar, kayit, liste;
    Json once;        // in a further write ("sonra"): the main operation's record
    Json oge;         // in "$her" and a step with "her": the element at hand
    Json ust;         // in a "$her" within a "$her": the outer element
    qint64 sira = 0;  // its place in its list, from 1
  };
  // A kind's "hesapla" {"field": template over {"$kayit"}}: fields worked out
  // from the record itself after every write (a stock item below its level).
  void kayitHesapla(const QString &tur, Json &kayit);
  // The order road's stock ("siparis_yolu.stok"): the lines sold (yon -1) or
  // taken back (+1) change the stock items they are, or whose recipe holds
  // them, each change one movement of the stock's history.
  void stokDegisimi(const QString &firma, const Json &kalemler, double yon, const QString &tur,
                    const QString &kaynak);
  // One operation of a declaration (or of one of its "sonra" steps): its
  // answer's default and emptiness, or the error to answer.
  std::optional<HttpCevap> kayitIslemi(const Json &yordam, const Json &arguman, KayitBaglami &b,
                                       Json &varsayilan, bool &bos);
  std::optional<HttpCevap> kayitYolu(const QString &ad, const Json &arguman);
  void kayitTohumla();
  const Json &kayitTuru(const QString &ad) const;
  static QString kayitFirmaAlani(const Json &tur);
  // The business's rows of a kind (its stored ones, then those worked out),
  // kept as read until a table they were made of is written.
  std::shared_ptr<const Json> kayitlariOku(const QString &tur, const QString &firma);
  // The rows of the kinds' "turet" worked out, by kind and business, with
  // what they were worked out from: the tables they read at the versions
  // they had, and the day (a template's "today"). Rows that read the tree
  // or another procedure's answer hold only until the next write of any
  // kind ("genel").
  struct Turetilen {
    std::shared_ptr<const Json> satirlar;
    QHash<QString, quint64> tablolar;
    bool genel = false;
    quint64 genelSurum = 0;
    QString gun;
  };
  QHash<QString, Turetilen> turetilenler_;
  // The scenario last loaded through the control interface, and the digest
  // of its text.
  Json sonSenaryo_;
  QByteArray sonSenaryoOzeti_;
  // The count of writes right after the last lay through the control
  // interface, and the stand-in's clock (epoch ms) it was laid at.
  quint64 serimdekiYazim_ = ~quint64(0);
  qint64 serimAniMs_ = 0;
  // A table's version: the count of writes when it was last written (or
  // handed out to be written).
  QHash<QString, quint64> tabloSurumleri_;
  quint64 yazimSayaci_ = 0;
  // The rows being worked out now, innermost last: each read of a kind is
  // one more table they depend on.
  QList<Turetilen *> turetilenCerceveleri_;
  bool turetilenGecerli(const Turetilen &t) const;
  void tabloYazildi(const QString &ad);
  // Anything but a table written (the tree, the scenario's answers, the
  // settings): rows that read those are worked out again.
  void genelYazim() { ++yazimSayaci_; }
  Json yeniAnahtar(const QString &tur);
  Json kayitSuz(const Json &liste, const Json &secenek, const Json &arguman) const;
  // The order, the page and the fields of a read ("sirala", "atla", "sinir",
  // "sayfa", "sec") over the rows its filters left.
  Json kayitSuzSirala(Json l, const Json &secenek, const Json &arguman) const;
  Json kayitSablonu(const Json &sablon, const KayitBaglami &b);
  Json kSecenekCoz(const Json &sablon, const KayitBaglami &b);
  // The answer another procedure gives these arguments, or null.
  Json icYordam(const QString &ad, const Json &arguman);
  // A declaration's "agac_yaz": tree writes at paths made of its arguments.
  void kayitAgacYaz(const Json &yordam, const KayitBaglami &b);
  // A path of "agac_yaz" made of the call; nothing when a part names no node.
  std::optional<QString> kayitAgacYolu(const QString &sablon, const KayitBaglami &b);
  // "agac_var": the error to answer when a node the operation needs is missing.
  std::optional<HttpCevap> agacGerekli(const Json &yordam, const KayitBaglami &b);
  // The templates "$agac", "$esit", "$buyuk" and "$ise"; nothing for any other.
  std::optional<Json> agacSablonu(const Json &sablon, const KayitBaglami &b);
  // Resolves {"$simdi"}, {"$bugun"}, {"$simdiIso"} and {"$adres"} in place.
  void zamanlariCoz(Json &deger) const;
  // The same for seeds (the tree, the tables and the records of a scenario
  // as it is loaded): a moment of today never lies after now.
  void tohumZamanlariniCoz(Json &deger) const;

 public:
  // Every procedure this stand-in answers with its scenario: the scenario's
  // answers and declared procedures and the built-in roads.
  QStringList yanitlananYordamlar() const;

 private:
  // The first scenario answer of a procedure for these arguments, not used up.
  std::optional<Json> senaryoDegeri(const QString &ad, const Json &arguman) const;
  // A product of the business as its catalogue ("firma_urunleri", else
  // "kasa_urunleri") answers now, or null.
  Json urunBul(const QString &firma, const Json &urunId);
  // A row of "firma_degisiklikleri" on realtime: the change feed's channel.
  void firmaDegisikligi(const QString &firma, const char *kanal);

  // Tables.
  // The rows of a table. `yazim` false for a read, which leaves the rows
  // worked out from the table as they are.
  Json &tabloSatirlari(const QString &ad, bool yazim = true);
  void tabloKaydet(const QString &ad);
  // Stores a row change given from outside (control interface, scenario
  // answers) in its table and reports it to realtime.
  void satirDegisikligi(const QString &tablo, const QString &tur, const Json &kayit, const Json &eski);
  void bildir(const QString &tablo, const QString &tur, const Json &kayit, const Json &eski);

  // Data store.
  bool veriAc(QString *hata);
  // `ayarUstu`: settings laid over the scenario's own.
  void senaryoYukle(const Json &senaryo, bool veriDahil, const Json &ayarUstu = Json());
  void kaliciYaz(const QString &ad, const Json &deger);
  Json kaliciOku(const QString &ad) const;
  void oturumlariKaydet();

  QString veriDosyasi_;
  QSqlDatabase db_;
  HttpSunucu *http_ = nullptr;
  HttpSunucu *web_ = nullptr;
  GercekZamanliSunucu *gz_ = nullptr;

  QByteArray anahtar_;       // publishable key
  QByteArray denetim_;       // control key
  QByteArray imzaAnahtari_;  // HS256 key of tokens

  Json ayarlar_ = Json::object();
  Json siparisYolu_;                    // the scenario's "siparis_yolu", null without one
  Json kayitTurleri_ = Json::object();  // the scenario's "kayitlar": kind -> definition
  Json yordamlar_ = Json::object();     // the scenario's "yordamlar": procedure -> declaration
  QString istekKullanicisi_;            // the user of the request being answered, empty for none
  Json arsiv_;  // the scenario's "arsiv" {business: {table: [records]}}, null without one
  Json arsivKonumlari_ = Json::object();  // "business/table" -> records confirmed
  Json kullanicilar_ = Json::array();
  Json oturumlar_ = Json::object();    // session id -> {"kullanici": id}
  Json yenilemeler_ = Json::object();  // refresh token -> {"oturum": id, "kullanildi": bool}
  Json cevaplar_ = Json::object();     // {"rpc": {name: [ANSWER]}, "fonksiyon": {...}}
  Json agac_ = Json::object();
  QMap<QString, Json> tablolar_;
  Json depolar_ = Json::array();
  Json istekler_ = Json::array();
  QList<Aksaklik> aksakliklar_;
  qint64 sonrakiSatirNo_ = 1;
};
