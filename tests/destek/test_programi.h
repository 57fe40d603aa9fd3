// Several test files in one program (velnora_testleri, cmake/Velnora.cmake):
// the program's generated source includes the files one after another and
// redefines QTEST_MAIN's body, so that each file's QTEST_MAIN or
// QTEST_GUILESS_MAIN registers its test instead of defining main(). CTest
// runs the program once per test, with the test file's name as the first
// argument ("tst_kurye"); the arguments after it go to QTest as usual.
#pragma once

namespace test_programi {

using Kosucu = int (*)(int argc, char **argv);

// Registers the test of the file `ad`; returns 0 (for a static initialiser).
int ekle(const char *ad, Kosucu kosucu);

// main() of the program: runs the test named by argv[1] with the other
// arguments, or lists the tests and returns 2 when the name is unknown.
int calistir(int argc, char **argv);

}  // namespace test_programi

// Used by the generated source only: VELNORA_TEST_ADI is the file's name.
#define VELNORA_TEST_PROGRAMI_GOVDESI(TestObject, ...)                           \
  static const int velnora_test_kaydi_##TestObject =                             \
      ::test_programi::ekle(VELNORA_TEST_ADI, [](int argc, char **argv) -> int { \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();       \
        __VA_ARGS__                                                              \
        TestObject tc;                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                               \
        return QTest::qExec(&tc, argc, argv);                                    \
      });
