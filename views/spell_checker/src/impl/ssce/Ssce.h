#pragma once

// The C interface of the SSCE spell-checking engine: sessions that open lexicons and
// check words and suggest corrections over them. Characters are 16-bit units (UTF-16
// code units); every string argument is terminated by a 0 unit. Results of 0 or more
// are successes; negative results are the error codes below. All functions may be
// called from several threads at once; one session is used by one thread at a time.
//
// The lexicon files the engine reads are described in LexiconFormat.md beside this file.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t SSCE_CHAR;
typedef int16_t SSCE_S16;
typedef int32_t SSCE_S32;
typedef uint32_t SSCE_U32;

// Error codes.
#define SSCE_BAD_SESSION_ID_ERR (-2)
#define SSCE_WORD_NOT_FOUND_ERR (-3)
#define SSCE_FILE_NOT_FOUND_ERR (-4)
#define SSCE_UNKNOWN_ACTION_ERR (-6)
#define SSCE_BAD_LEXICON_ID_ERR (-7)
#define SSCE_BUFFER_TOO_SMALL_ERR (-8)
#define SSCE_READ_ONLY_LEXICON_ERR (-9)
#define SSCE_OUT_OF_MEMORY_ERR (-12)
#define SSCE_UNSUPPORTED_ACTION_ERR (-13)
#define SSCE_LEXICON_EXISTS_ERR (-14)
#define SSCE_BAD_BLOCK_ID_ERR (-16)
#define SSCE_CANCEL_ERR (-17)
#define SSCE_INVALID_WORD_ERR (-19)
#define SSCE_WORD_OUT_OF_SEQUENCE_ERR (-20)
#define SSCE_FILE_READ_ERR (-22)
#define SSCE_FILE_WRITE_ERR (-23)
#define SSCE_FILE_OPEN_ERR (-24)
#define SSCE_BUSY_ERR (-25)
#define SSCE_UNKNOWN_LEX_FORMAT_ERR (-26)

// Results of SSCE_CheckWord.
#define SSCE_OK_RSLT 0
#define SSCE_MISSPELLED_WORD_RSLT 1

// The longest word, in units, that a lexicon holds or a check looks up.
#define SSCE_MAX_WORD_LEN 80

// Session options (SSCE_SetOption); a value of 0 turns an option off, any other on.
// Upper-case and title-case forms of a lexicon word are accepted; off: any case is.
#define SSCE_CASE_SENSITIVE_OPT 0x200U
// "l'homme" is accepted when "l'" (or "l") and "homme" are.
#define SSCE_SPLIT_CONTRACTED_WORDS_OPT 0x800U
// A compound is accepted when it splits into lexicon words of 3 units or more.
#define SSCE_SPLIT_WORDS_OPT 0x1000U
// "thecat" suggests "the cat".
#define SSCE_SUGGEST_SPLIT_WORDS_OPT 0x2000U
// Suggests words that sound alike (English letter rules).
#define SSCE_SUGGEST_PHONETIC_OPT 0x4000U
// Suggests words a few typing errors away.
#define SSCE_SUGGEST_TYPOGRAPHICAL_OPT 0x8000U
// Words without lower-case letters are accepted unchecked.
#define SSCE_IGNORE_ALL_CAPS_WORD_OPT 0x20000U
// Words holding a digit are accepted unchecked.
#define SSCE_IGNORE_MIXED_DIGITS_OPT 0x40000U
// The typographic apostrophe U+2019 is read as "'".
#define SSCE_TYPOGRAPHIC_APOSTROPHE_OPT 0x80000U

// A new session without lexicons; its id, or an error.
SSCE_S16 SSCE_OpenSession(void);
// Opens a lexicon file (path in the local 8-bit encoding) into the session; memBudget
// is ignored. The lexicon's id within the session, or an error.
SSCE_S16 SSCE_OpenLex(SSCE_S16 sid, const char *fileName, SSCE_S32 memBudget);
// Sets an option; 0 or an error.
SSCE_S16 SSCE_SetOption(SSCE_S16 sid, SSCE_U32 option, SSCE_U32 value);
// SSCE_OK_RSLT when a lexicon of the session accepts the word, SSCE_MISSPELLED_WORD_RSLT
// when none does, or an error. replWord (replWordSize units) receives an empty string.
SSCE_S16 SSCE_CheckWord(SSCE_S16 sid, const SSCE_CHAR *word, SSCE_CHAR *replWord, SSCE_S32 replWordSize);
// Writes the best corrections into suggBfr, best first, each ended by a 0 unit, the
// list ended by one more 0 unit; at most scoreSz of them, and only whole ones that fit
// in suggBfrSz units. scores[i] gets the score (100 best) of suggestion i. depth (0 to
// 100) widens the search: up to 1 + depth / 20 edits, at most 3 and at most a third of
// the word's length (at least 1). The number of suggestions, or an error.
SSCE_S16 SSCE_Suggest(SSCE_S16 sid, const SSCE_CHAR *word, SSCE_S16 depth, SSCE_CHAR *suggBfr,
                      SSCE_S32 suggBfrSz, SSCE_S16 *scores, SSCE_S16 scoreSz);
// Closes the session and its lexicons; 0 or an error.
SSCE_S16 SSCE_CloseSession(SSCE_S16 sid);

#ifdef __cplusplus
}
#endif
