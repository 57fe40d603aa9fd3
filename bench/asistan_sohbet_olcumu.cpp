// The assistant's chat with 500 stored messages and the full card area (the
// provider and level buttons, the log card, the suggestions, the automatic
// mode, the team requests and every reply panel open), against the stand-in:
//  - keystroke: a letter typed into the message field, laid out and drawn;
//  - reply: a question sent, the stand-in's answer (with its balance, so the
//    card area is placed again) taken, laid out and drawn; the loopback call
//    is part of it;
//  - attachment: in a second chat (business "B2", whose answers are plain
//    text, so that no panel opens and the reply's own drawing stays the
//    figure above) a PDF of 9.5 MB picked, read, sent with a question (some
//    13 MB of JSON) and the answer drawn: the longest stall of the event loop
//    over the whole span, as the disk archive's bench measures it.
// Medians of the rounds, with the machine's load; beside each, the CPU time of
// the user-interface thread over the same span (on a loaded machine the wall
// time also holds the waits for a core).
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON
//   cmake --build build-bench -j3 --target velnora-bench-asistan-sohbet
//   QT_QPA_PLATFORM=offscreen build-bench/bench/velnora-bench-asistan-sohbet [--tur 31]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <cstdio>
#include <ctime>
#include <vector>

#include "asistan/yz_asistan.h"
#include "bekle.h"
#include "olcum_durma.h"
#include "olcum_ortak.h"
#include "oturumlu_ortam.h"
#include "tema/tema_stili.h"

namespace {

Json sohbetSenaryosu() {
  Json mesajlar = Json::array();
  for (int i = 0; i < 500; ++i)
    mesajlar.push_back(
        Json{{"rol", i % 2 ? "asistan" : "kullanici"},
             {"metin", i % 2 ? "Son 7 günde " + std::to_string(400 + i) +
                                   " sipariş aldınız; ortalama sepet 236 TL. Hafta sonu akşamları "
                                   "için ek kurye ilanı hazırladım."
                             : "Bu hafta nasıl gitti? " + std::to_string(i)}});
  const Json paneller = Json::array({"site", "paylasim", "kendi_site", "baglantilar", "bolumler", "kurallar",
                                     "kayit", "otomatik", "istekler"});
  Json s = Json::parse(R"({
    "kullanicilar": [{"id": "u-1", "email": "b@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {},
    "rpc": {
      "yz_sohbet_yaz": {"bos": true},
      "kanallarim": {"cevap": {"kanallar": {"site": true, "whatsapp": true}}},
      "kendi_sitem": {"cevap": {"tur": "woocommerce", "bagli": false, "adres": "https://d.example"}},
      "firma_sitem": {"cevap": {"adres": "demo", "taslak": {"a": 1}, "yayinda": {"a": 2}, "yayinZamani": 1765000000000}},
      "isletme_profilim": {"cevap": {"profil": "restoran"}},
      "otomatik_durumum": {"cevap": {"acik": false}},
      "yz_isteklerim": {"cevap": [{"id": 1, "metin": "QR menü", "durum": "taslak"}]},
      "yz_firma_kurallari": {"cevap": [{"id": 1, "metin": "Kuryeye nazik ol"}]},
      "yz_gunluk_kayitlarim": {"cevap": []},
      "bolumlerim": {"cevap": [{"ad": "Paket", "acik": true, "kurulum": [{"tamam": true}]}]}
    },
    "fonksiyonlar": {"yz-asistan": [
      {"cevap": {"hazir": true, "sinir": 20, "maliyet": 3.4, "paylasim": {"tutarlar": true}}}
    ]}
  })");
  s["rpc"]["yz_sohbetim"] = Json{{"cevap", {{"mesajlar", mesajlar}}}};
  s["fonksiyonlar"]["yz-asistan"].insert(
      s["fonksiyonlar"]["yz-asistan"].begin(),
      Json{{"anahtarlar", Json::array({"mesajlar"})},
           {"arguman", {{"firma", "B2"}}},
           {"cevap", {{"metin", "Faturada 3 kalem var; toplam 1.840 TL, KDV 306,67 TL."}, {"hazir", true}}}});
  s["fonksiyonlar"]["yz-asistan"].insert(
      s["fonksiyonlar"]["yz-asistan"].begin(),
      Json{{"anahtarlar", Json::array({"mesajlar"})},
           {"cevap",
            {{"metin", "Son 7 günde 412 sipariş aldınız; ortalama sepet 236 TL."},
             {"paneller", paneller},
             {"sinir", 20},
             {"maliyet", 3.42},
             {"hazir", true}}}});
  return s;
}

double isParcacigiMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void cizdir(QWidget &w) {
  QCoreApplication::processEvents();  // the layout
  w.repaint();
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // The application's style sheet, as the program gives it at start-up.
  tema::uygulamayaKur();
  const int tur = olcum::turSayisi(argc, argv, 31);
  OturumluOrtam ortam;
  ortam.kur(sohbetSenaryosu(), QStringLiteral("b@t.test"));
  ortam.hazirla();
  QWidget pencere;
  pencere.resize(1000, 900);
  auto *l = new QVBoxLayout(&pencere);
  auto *s = new YzAsistanSayfasi(QStringLiteral("B1"), {}, nullptr, &pencere);
  l->addWidget(s);
  pencere.show();
  if (!bekleKosul([s] { return s->sohbetOkundu() && s->durum().mesajlar.size() == 500; }, 60000)) {
    std::fprintf(stderr, "the chat was not read\n");
    return 1;
  }
  // The first reply opens every panel; the rounds start with them read.
  s->gonder(QStringLiteral("Her şeyi göster"));
  if (!bekleKosul([s] { return !s->durum().mesgul && s->panel(QStringLiteral("site")); }, 60000) ||
      !bekleYanitlar()) {
    std::fprintf(stderr, "the panels did not open\n");
    return 1;
  }
  cizdir(pencere);
  std::vector<double> tus, yanit, tusCpu, yanitCpu;
  QElapsedTimer t;
  for (int i = 0; i < tur; ++i) {
    s->girdi()->setFocus();
    t.start();
    double cpu = isParcacigiMs();
    QTest::keyClick(s->girdi(), char('a' + i % 26));
    cizdir(pencere);
    tus.push_back(t.nsecsElapsed() / 1e6);
    tusCpu.push_back(isParcacigiMs() - cpu);

    const int once = int(s->durum().mesajlar.size());
    t.start();
    cpu = isParcacigiMs();
    s->gonder(QStringLiteral("Bu hafta nasıl gitti?"));
    while (s->durum().mesgul || int(s->durum().mesajlar.size()) != once + 2)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    cizdir(pencere);
    yanit.push_back(t.nsecsElapsed() / 1e6);
    yanitCpu.push_back(isParcacigiMs() - cpu);
    // The panels read again with the new message count before the next round.
    if (!bekleYanitlar()) return 1;
  }
  std::printf("assistant chat, %d messages and the full card area, 1000x900\n", 500);
  std::printf("keystroke in the message field, median of %d: %.2f ms (target 16), UI thread CPU %.2f ms\n",
              tur, olcum::medyan(tus), olcum::medyan(tusCpu));
  olcum::satir("asistan", "sohbet (500 mesaj): bir tuş", olcum::medyan(tus), 16);
  std::printf(
      "reply over loopback taken and drawn, median of %d: %.2f ms (target 16), UI thread CPU %.2f ms\n", tur,
      olcum::medyan(yanit), olcum::medyan(yanitCpu));
  olcum::satir("asistan", "sohbet: yanıt alınıp çizildi", olcum::medyan(yanit), 16);

  // A PDF near the 10 MB limit: read on a worker, written into the question
  // on a worker, sent and answered over loopback.
  QTemporaryDir dizin;
  const QString yol = dizin.filePath(QStringLiteral("fatura.pdf"));
  {
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    QByteArray parca("%PDF-1.4\n");
    parca.resize(64 * 1024);
    for (int i = 9; i < parca.size(); ++i) parca[i] = char('0' + (i * 7919) % 75);
    for (int i = 0; i < 152; ++i) f.write(parca);
  }
  YzAsistanSayfasi::dosyaSeciciAyarla([yol](QWidget *) { return QStringList{yol}; });
  delete s;
  s = new YzAsistanSayfasi(QStringLiteral("B2"), {}, nullptr, &pencere);
  l->addWidget(s);
  if (!bekleKosul([s] { return s->sohbetOkundu() && s->durum().mesajlar.size() == 500; }, 60000) ||
      !bekleYanitlar()) {
    std::fprintf(stderr, "the second chat was not read\n");
    return 1;
  }
  cizdir(pencere);
  const int ekTur = std::max(3, tur / 6);
  std::vector<double> ekDurma, ekDurmaCpu, ekSure;
  for (int i = 0; i < ekTur; ++i) {
    const int once = int(s->durum().mesajlar.size());
    olcum::DurmaOlcer durma;
    t.start();
    durma.basla();
    s->ekSec();
    while (s->ekOkunuyor() || s->ekler().isEmpty())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    s->gonder(QStringLiteral("Bu faturayı okur musun?"));
    while (s->durum().mesgul || int(s->durum().mesajlar.size()) != once + 2)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The stall is the attachment's: picking, reading, writing it into the
    // question, sending and taking the answer, with the paints the event
    // loop makes on its way. The whole window drawn once more at the end is
    // the bench's own (a draw of the chat has its figure above).
    durma.dur();
    cizdir(pencere);
    ekSure.push_back(t.nsecsElapsed() / 1e6);
    ekDurma.push_back(durma.enUzunMs());
    ekDurmaCpu.push_back(durma.enUzunAraligiCpuMs());
    if (!bekleYanitlar()) return 1;
  }
  std::printf(
      "a 9.5 MB PDF picked, sent with a question and answered, median of %d: %.1f ms in all; longest "
      "stall of the event loop %.2f ms (target 8), the thread's own CPU in it %.2f ms\n",
      ekTur, olcum::medyan(ekSure), olcum::medyan(ekDurma), olcum::medyan(ekDurmaCpu));
  olcum::satir("asistan", "9,5 MB PDF eki gönderilirken en uzun olay döngüsü durması", olcum::medyan(ekDurma),
               8);
  std::printf("load: %s\n", qPrintable(olcum::yuk()));
  ortam.bitir();
  return 0;
}
