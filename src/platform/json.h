// The one dynamic type for backend values. It keeps the order of keys as
// received and tells integers from decimals; QJsonObject must not carry
// backend data.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Json = nlohmann::ordered_json;

// The member functions of Json are compiled once, in json_ornegi.cpp: without
// this every file that uses a value instantiated and compiled them anew, a
// quarter of a test file's compile.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace json {

namespace ic {

// Builds the value from the parser's events. The members of an open object
// are gathered aside (movable keys) and moved into the object once it closes,
// in one allocation: ordered_json's own parser searches every earlier key for
// each new one, and its vector of const-key pairs copies every member, deep,
// each time it grows. Keys are looked up linearly while an object is small and
// through a hash index once it has grown. Nesting is bounded: deeper text is
// refused, because copying, comparing and writing a value recurse.
class Kurucu {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  static constexpr std::size_t kEnDerin = 512;

  Json sonuc;

  bool null() { return koy(Json()); }
  bool boolean(bool v) { return koy(Json(v)); }
  bool number_integer(number_integer_t v) { return koy(Json(v)); }
  bool number_unsigned(number_unsigned_t v) { return koy(Json(v)); }
  bool number_float(number_float_t v, const string_t &) { return koy(Json(v)); }
  bool string(string_t &v) { return koy(Json(v)); }  // copied: see key()
  bool binary(binary_t &v) { return koy(Json::binary(std::move(v))); }

  bool start_object(std::size_t) { return ac(Json::value_t::object); }
  bool start_array(std::size_t) { return ac(Json::value_t::array); }

  bool key(string_t &ad) {
    Acik &a = yigin_[derinlik_ - 1];
    auto &uyeler = a.uyeler;
    std::size_t i = uyeler.size();
    if (uyeler.size() < kDizinSiniri) {
      for (std::size_t j = 0; j < uyeler.size(); ++j) {
        if (uyeler[j].first == ad) {
          i = j;
          break;
        }
      }
    } else {
      i = a.dizin.bulVeyaEkle(uyeler, ad);
    }
    // A repeated key keeps its first place; its value is replaced. The key is
    // copied, not moved: the lexer keeps its buffer for the next token.
    if (i == uyeler.size()) uyeler.emplace_back(ad, Json());
    a.hedef = &uyeler[i].second;
    return true;
  }

  bool end_object() {
    Acik &a = yigin_[derinlik_ - 1];
    // The plain vector under the ordered map: filled without its key search.
    Json::object_t::Container &hedef = a.deger->get_ref<Json::object_t &>();
    hedef.reserve(a.uyeler.size());
    for (auto &[ad, deger] : a.uyeler) hedef.emplace_back(std::move(ad), std::move(deger));
    return kapat();
  }
  bool end_array() { return kapat(); }

  template <typename Hata>
  bool parse_error(std::size_t, const std::string &, const Hata &) {
    return false;
  }

 private:
  static constexpr std::size_t kDizinSiniri = 16;
  using Uyeler = std::vector<std::pair<std::string, Json>>;

  // Open-addressing index of an object's keys: places in the member list,
  // keys read from the list itself (no copies, no allocation per key).
  class Dizin {
   public:
    // The place of `ad` in `uyeler`; uyeler.size() when it is new (the
    // caller appends it there).
    std::size_t bulVeyaEkle(const Uyeler &uyeler, const std::string &ad) {
      if ((uyeler.size() + 1) * 2 > yuvalar_.size()) yenidenKur(uyeler);
      const std::size_t maske = yuvalar_.size() - 1;
      for (std::size_t y = karma(ad) & maske;; y = (y + 1) & maske) {
        const std::uint32_t v = yuvalar_[y];
        if (v == 0) {
          yuvalar_[y] = static_cast<std::uint32_t>(uyeler.size() + 1);
          return uyeler.size();
        }
        if (uyeler[v - 1].first == ad) return v - 1;
      }
    }
    void temizle() { yuvalar_.clear(); }

   private:
    static std::size_t karma(const std::string &s) { return std::hash<std::string>{}(s); }
    void yenidenKur(const Uyeler &uyeler) {
      std::size_t boy = 64;
      while (boy < (uyeler.size() + 1) * 4) boy *= 2;
      yuvalar_.assign(boy, 0);
      const std::size_t maske = boy - 1;
      for (std::size_t i = 0; i < uyeler.size(); ++i) {
        std::size_t y = karma(uyeler[i].first) & maske;
        while (yuvalar_[y] != 0) y = (y + 1) & maske;
        yuvalar_[y] = static_cast<std::uint32_t>(i + 1);
      }
    }
    std::vector<std::uint32_t> yuvalar_;  // 0: empty, else place + 1
  };

  struct Acik {
    Json *deger = nullptr;
    Json *hedef = nullptr;  // object: the slot of the last key
    Uyeler uyeler;
    Dizin dizin;
  };

  // Where the next value goes. Only the innermost container grows while a
  // value is open, so the pointers on the stack stay valid (moving an entry
  // of the stack moves its members' storage with it).
  Json *yer() {
    if (derinlik_ == 0) return &sonuc;
    Acik &a = yigin_[derinlik_ - 1];
    if (a.deger->is_array()) {
      auto &dizi = a.deger->get_ref<Json::array_t &>();
      dizi.emplace_back();
      return &dizi.back();
    }
    Json *h = a.hedef;
    a.hedef = nullptr;
    return h;
  }
  bool koy(Json &&v) {
    Json *h = yer();
    if (!h) return false;
    *h = std::move(v);
    return true;
  }
  bool ac(Json::value_t tur) {
    if (derinlik_ >= kEnDerin) return false;
    Json *yeni = yer();
    if (!yeni) return false;
    *yeni = Json(tur);
    // Entries above the current depth are kept for their storage.
    if (derinlik_ == yigin_.size()) yigin_.emplace_back();
    Acik &a = yigin_[derinlik_++];
    a.deger = yeni;
    a.hedef = nullptr;
    return true;
  }
  bool kapat() {
    Acik &a = yigin_[--derinlik_];
    a.uyeler.clear();
    a.dizin.temizle();
    a.deger = nullptr;
    a.hedef = nullptr;
    return true;
  }

  std::vector<Acik> yigin_;
  std::size_t derinlik_ = 0;
};

}  // namespace ic

// Parses bytes; never throws. A malformed text gives a discarded value
// (Json::value_t::discarded), which callers test with is_discarded().
// Same result as Json::parse, but large objects are built in linear time (a
// tree node with thousands of children took seconds). A repeated key keeps its
// first position and its last value, as Json::parse does. Text nested deeper
// than ic::Kurucu::kEnDerin containers is refused like malformed text.
inline Json ayristir(const QByteArray &bytes) {
  ic::Kurucu k;
  bool tamam = false;
  try {
    tamam = Json::sax_parse(bytes.constBegin(), bytes.constEnd(), &k);
  } catch (...) {
    tamam = false;
  }
  if (!tamam) return Json(Json::value_t::discarded);
  return std::move(k.sonuc);
}

inline QByteArray yaz(const Json &j) {
  return QByteArray::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

inline QString qs(const std::string &s) { return QString::fromStdString(s); }
inline std::string ss(const QString &s) { return s.toStdString(); }

// ------------------------------------------------------------------ readers
// The tolerant readers through which every record and screen reads backend
// values. They never throw and never convert out of range: a value of the
// wrong type, a real that is not finite or lies outside the 64-bit range, or
// a text that is no number gives nothing (or the caller's fallback).

// Text of a string value, or the empty text for anything else.
inline QString metin(const Json &j) {
  return j.is_string() ? qs(j.get_ref<const std::string &>()) : QString();
}

// The text of a string value; nothing for any other value.
inline std::optional<QString> metinMi(const Json &j) {
  if (!j.is_string()) return std::nullopt;
  return qs(j.get_ref<const std::string &>());
}

// The member `ad` of a map; a null value when `m` is no map or lacks it.
const Json &uye(const Json &m, std::string_view ad);

// The value when it is a list (a map), else an empty one.
const Json &liste(const Json &j);
const Json &harita(const Json &j);

// True only for the boolean true ("true", 1 and a missing member are false).
inline bool dogruMu(const Json &j) { return j.is_boolean() && j.get<bool>(); }
inline bool dogruMu(const Json &m, std::string_view ad) { return dogruMu(uye(m, ad)); }
// True only for the boolean false: for a setting that is on unless it is
// switched off ("false", 0 and a missing member are not false).
inline bool yanlisMi(const Json &j) { return j.is_boolean() && !j.get<bool>(); }

// Whether a numeric text ("12", " -3 ", "12.5", "1e3") is read as a number.
enum class Metinden { Hayir, Evet };

// A finite real number from an integer or a real; with Metinden::Evet also
// from a text that writes one in plain decimal or exponent form, blanks
// around it allowed (no hexadecimal, no "NaN" or "inf"). Nothing for anything
// else (booleans included).
std::optional<double> gercekMi(const Json &j, Metinden metinden = Metinden::Hayir);
inline double gercek(const Json &j, double yedek = 0, Metinden metinden = Metinden::Hayir) {
  return gercekMi(j, metinden).value_or(yedek);
}

// A finite real's whole part (truncated towards zero) when it fits 64 bits.
std::optional<qint64> tamKisim(double d);
// A finite real rounded to the nearest whole number, halves away from zero
// (2.5 gives 3, -2.5 gives -3), when that fits 64 bits.
std::optional<qint64> enYakinTam(double d);

// A whole number: an integer as it is, a real truncated towards zero; with
// Metinden::Evet also a text that writes a number (read the same way).
// Nothing outside the 64-bit range, for NaN and the infinities, and for any
// other type (booleans included).
std::optional<qint64> tamSayiMi(const Json &j, Metinden metinden = Metinden::Hayir);
inline qint64 tamSayi(const Json &j, qint64 yedek = 0, Metinden metinden = Metinden::Hayir) {
  return tamSayiMi(j, metinden).value_or(yedek);
}

// tamSayiMi, when the number also fits an int (counts, hours, days).
std::optional<int> kisaTamSayiMi(const Json &j, Metinden metinden = Metinden::Hayir);
inline int kisaTamSayi(const Json &j, int yedek = 0, Metinden metinden = Metinden::Hayir) {
  return kisaTamSayiMi(j, metinden).value_or(yedek);
}

// A number truncated towards zero and clamped to the 64-bit range; NaN and
// anything that is not a number give 0.
qint64 kirpikTamSayi(const Json &j);

// An instant in epoch milliseconds from a number (a real truncated towards
// zero); nothing for any other value and for an instant more than 10^8 days
// from the epoch, which no date can show.
std::optional<qint64> msMi(const Json &j);
// The same for an instant already read as a real (a record's field, a sum):
// nothing when it is not finite or lies that far from the epoch.
std::optional<qint64> msMi(double ms);

// A map of a few named values in the given order: nesne("f", kod, "gun", 60).
// Braced maps with literal keys inside a coroutine trip GCC 12 ("array used
// as initializer"); this builds them in a plain function.
inline void nesneyeEkle(Json &) {}
template <class D, class... Kalan>
void nesneyeEkle(Json &j, const char *ad, D &&deger, Kalan &&...kalan) {
  j[ad] = Json(std::forward<D>(deger));
  nesneyeEkle(j, std::forward<Kalan>(kalan)...);
}
template <class... A>
Json nesne(A &&...a) {
  static_assert(sizeof...(A) % 2 == 0, "nesne takes names and values in pairs");
  Json j = Json::object();
  nesneyeEkle(j, std::forward<A>(a)...);
  return j;
}

}  // namespace json
