// Test support shared by the speech tests: a stand-in for the browser
// engine's speech recognition and speech output (put into the default
// WebEngine profile), and a synchronous JavaScript call.
#pragma once
#include <QPointer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QtTest>
#include <memory>
#include <optional>

#include "bekle.h"
#include "webengine_ortami.h"

// The tests that use it are declared WEBENGINE in their folder's
// CMakeLists.txt: CTest gives them the sanitizer options the engine needs.

namespace {
// Stand-in for the engine's recognition and speech output. A test sets
// window.__senaryo: {adimlar: [{hata}|{sonuclar: [[metin, son]], indeks}],
// bekle: only stop() ends, baslamaHatasi: start() throws}.
const char *kSahteMotor = R"JS(
(function () {
  function Tanima() { this.lang = ''; this.continuous = false; this.interimResults = false; }
  Tanima.prototype.start = function () {
    var self = this, sen = window.__senaryo || {};
    window.__baslatma = (window.__baslatma || 0) + 1;
    window.__ayarlar = { lang: self.lang, continuous: self.continuous, interim: self.interimResults };
    if (sen.baslamaHatasi) throw new Error(sen.baslamaHatasi);
    var adimlar = (sen.adimlar || []).slice();
    var bitti = false;
    self.__bitir = function () { if (bitti) return; bitti = true; if (self.onend) self.onend({}); };
    function sonraki() {
      if (bitti) return;
      var a = adimlar.shift();
      if (!a) { if (!sen.bekle) self.__bitir(); return; }
      if (a.hata && self.onerror) self.onerror({ error: a.hata });
      if (a.sonuclar && self.onresult) {
        var rs = a.sonuclar.map(function (p) { var r = [{ transcript: p[0] }]; r.isFinal = p[1]; return r; });
        self.onresult({ resultIndex: a.indeks || 0, results: rs });
      }
      setTimeout(sonraki, 30);
    }
    setTimeout(sonraki, 30);
  };
  Tanima.prototype.stop = function () {
    var self = this;
    window.__durduruldu = (window.__durduruldu || 0) + 1;
    setTimeout(function () { if (self.__bitir) self.__bitir(); }, 10);
  };
  Tanima.prototype.abort = Tanima.prototype.stop;
  window.SpeechRecognition = Tanima;
  window.webkitSpeechRecognition = Tanima;
  window.__tanimaYok = function () { window.SpeechRecognition = undefined; window.webkitSpeechRecognition = undefined; };

  function Soz(t) { this.text = t; this.lang = ''; this.voice = null; }
  window.SpeechSynthesisUtterance = Soz;
  var calan = null;
  var sentez = {
    getVoices: function () { return [{ lang: 'en-US', name: 'e' }, { lang: 'TR-tr', name: 'tr1' }, { lang: 'tr', name: 'tr2' }]; },
    cancel: function () { window.__iptal = (window.__iptal || 0) + 1; if (calan) { var c = calan; calan = null; if (c.onend) c.onend({}); } },
    speak: function (u) {
      window.__okumaSayisi = (window.__okumaSayisi || 0) + 1;
      window.__okunan = u.text; window.__okumaDili = u.lang; window.__okumaSesi = u.voice && u.voice.name;
      calan = u;
      if (!window.__okumaSurer) setTimeout(function () { if (calan === u) { calan = null; if (u.onend) u.onend({}); } }, 30);
    }
  };
  Object.defineProperty(window, 'speechSynthesis', { value: sentez, configurable: true });
})();
)JS";

inline QVariant js(QWebEnginePage *p, const QString &betik) {
  // The page may go away meanwhile (a call that closes): then nothing comes.
  QPointer<QWebEnginePage> sayfa(p);
  auto sonuc = std::make_shared<std::optional<QVariant>>();
  if (!sayfa) return {};
  sayfa->runJavaScript(betik, [sonuc](const QVariant &v) { *sonuc = v; });
  // No answer in time reads as an empty value, as a page that went away.
  static_cast<void>(QTest::qWaitFor([&] { return sonuc->has_value() || !sayfa; }, 10000));
  return sonuc->value_or(QVariant());
}

// Runs a coroutine to its end; page loads under the sanitizers are slow.
template <typename T>
T bitir(QCoro::Task<T> is) {
  return bekle(std::move(is), 180000);
}

inline void sahteMotoruKur() {
  QWebEngineScript s;
  s.setName(QStringLiteral("sahte-motor"));
  s.setSourceCode(QString::fromUtf8(kSahteMotor));
  s.setInjectionPoint(QWebEngineScript::DocumentCreation);
  s.setWorldId(QWebEngineScript::MainWorld);
  s.setRunsOnSubFrames(false);
  QWebEngineProfile::defaultProfile()->scripts()->insert(s);
}
}  // namespace
