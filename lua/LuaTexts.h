/*
 * Supplies the interpreter's wording as constants in three shapes: whole messages, prefixes that
 * end where the caller appends a detail, and templates whose {0} has to be replaced. They are
 * plain character pointers, so + needs a std::string on one side, and == would compare addresses,
 * not text. kVarargOutsideMessage spells out the text of kParseErrorPrefix again, so the two must
 * be changed together.
 */
#pragma once
// The interpreter's fixed texts: messages, the text forms of values that have no text of their
// own, and names that other code (the libraries, the dialogue engine) must agree with.

namespace lua::texts {

// Text forms.
inline constexpr const char* kTablePrefix = "table: ";
// A whole text, unlike the table prefix above, so nothing in it tells one function from another.
inline constexpr const char* kFunctionText = "function";
inline constexpr const char* kMethodFunctionText = "function: host method";
inline constexpr const char* kMultiValueText = "multiple values";

// Metamethods this dialect adds for > and >=.
inline constexpr const char* kGreaterThanMetamethod = "__gt";
// Standard Lua has no such key and evaluates a >= b as b <= a through __le. Scripts write these
// names in their metatables, so changing one silently disables their handlers.
inline constexpr const char* kGreaterOrEqualMetamethod = "__ge";

// The name under which a call scope holds a function's extra arguments (the vararg token).
inline constexpr const char* kVarargName = "...";

// Values.
inline constexpr const char* kAbsentValueMessage = "Attempt to use a missing value (an operation that gave no value)";
inline constexpr const char* kMultiValueTypeMessage = "A multiple value has no type name";
// Here {0} stands for the key, not a type name: for the key hp the text ends in (key 'hp').
inline constexpr const char* kIndexMessage = "Attempt to index a value that is not a table (key '{0}')";
inline constexpr const char* kEmptyMultiValueMessage = "No value where one was expected: an empty multiple value";
inline constexpr const char* kAbsentUserdataMessage = "Attempt to compare userdata without a host object";
// Metatables whose __index lead back to each other would be followed forever; a length limit turns
// that into this error.
inline constexpr const char* kIndexChainMessage = "An __index or __newindex chain is too long (a loop?)";
inline constexpr const char* kEnumerationChangedMessage = "The table was changed while its keys were enumerated";
inline constexpr const char* kInsertRangeMessage = "Insert position out of range";
inline constexpr const char* kRemoveRangeMessage = "Remove position out of range";
// Same wording as kNotCallableMessage but a separate constant, so an edit to one does not reach
// the other.
inline constexpr const char* kNotAFunctionMessage = "Attempt to call a value that is not a function";

// Expressions and statements.
inline constexpr const char* kNotCallableMessage = "Attempt to call a value that is not a function";
inline constexpr const char* kMethodNotCallableMessage = "Attempt to call a method that is not a function";
inline constexpr const char* kAssignToNilFieldMessage = "Attempt to assign a field of a nil value";
inline constexpr const char* kUserdataAssignMessage = "Attempt to assign a field of a userdata that has no __newindex";
inline constexpr const char* kAssignTargetMessage = "Attempt to assign a field of a value that is not a table";
// The trailing space is part of the prefix, as the name follows directly.
inline constexpr const char* kFunctionPathMessage = "Function name does not lead to a table: ";
inline constexpr const char* kMethodPathMessage = "Method name does not lead to a table: ";
inline constexpr const char* kForNumberMessage = "A numeric for needs numbers for its start, end and step";
// Ends in 0x so that the digits can follow at once. Eight hexadecimal digits fill 32 bits, so
// 1FFFFFFFF with its nine is too large.
inline constexpr const char* kHexOverflowMessage = "Hexadecimal number too large for 32 bits: 0x";
inline constexpr const char* kNotImplementedMessage = "This kind of expression cannot be evaluated";

// Libraries: argument checks ({0} is the argument's type name).
inline constexpr const char* kMissingArgumentMessage = "Missing argument";
inline constexpr const char* kFirstArgumentMessage = "Bad argument #1: number expected, got {0}";
inline constexpr const char* kSecondArgumentMessage = "Bad argument #2: number expected, got {0}";
inline constexpr const char* kNumberExpectedMessage = "Bad argument: number expected, got {0}";
inline constexpr const char* kEmptySequenceMessage = "The sequence of arguments is empty";
inline constexpr const char* kArgumentRangeMessage = "Argument out of range";

// Ends open for the type name to be appended; it has no {0}, so a formatting call would leave the
// type out.
inline constexpr const char* kTableExpectedMessage = "Bad argument: table expected, got ";
inline constexpr const char* kPositionExpectedMessage = "Bad argument: position (number) expected, got ";
inline constexpr const char* kSeparatorMessage = "The separator of concat must be a string";
inline constexpr const char* kOrderFunctionMessage = "The order of sort must be a function";

inline constexpr const char* kTypeNoArgumentMessage = "type needs an argument";
inline constexpr const char* kRaiseDefaultMessage = "An error was raised";
inline constexpr const char* kErrorDefaultMessage = "An error was raised (the message was not a string)";
// 36 is the limit because ten digits and twenty-six letters are all the digit signs there are.
inline constexpr const char* kBaseRangeMessage = "tonumber: the base must be a number from 2 to 36";
inline constexpr const char* kSelectRangeMessage = "select: the selector is out of range or not a number";
inline constexpr const char* kUnpackCountMessage = "unpack: too many values in the range";
inline constexpr const char* kLoadedChunkScopeMessage = "The loaded chunk has no environment table to run in";

inline constexpr const char* kStringExpectedMessage = "Bad argument: string expected, got ";
// Reads like kNumberExpectedMessage but takes its type name by appending. Exchanging the two would
// show a literal {0} or drop the type.
inline constexpr const char* kNumberArgumentMessage = "Bad argument: number expected, got ";
inline constexpr const char* kStringRangeMessage = "String position out of range";
// Code points above U+FFFF take two surrogates in UTF-16; one half alone, such as D83D, stands for
// no character.
inline constexpr const char* kLoneSurrogateMessage = "A lone surrogate has no code point";
inline constexpr const char* kFormatTextMessage = "Bad format text: ";
// The length is the text's length times the count, so a short text with a huge count gets here
// too.
inline constexpr const char* kStringTooLongMessage = "The repeated string would be too long";

inline constexpr const char* kDateFormatMessage = "Bad date format: ";

inline constexpr const char* kHandleExpectedMessage = "Bad argument #1: file handle expected";
inline constexpr const char* kNoReaderMessage = "The handle has no text reader";
inline constexpr const char* kNoWriterMessage = "The handle has no text writer";
inline constexpr const char* kReadNumberMessage = "No digits to read as a number";
// Kept apart from the case without digits: 4294967296 is a well-formed number but needs 33 bits.
inline constexpr const char* kReadNumberOverflowMessage = "The number read does not fit in 32 bits";
inline constexpr const char* kOpenModeErrorPrefix = "Invalid file open mode: ";

// Entry.
inline constexpr const char* kParseErrorPrefix = "Lua syntax error:\n";
// `...` in a function that takes no extra arguments (after kParseErrorPrefix).
inline constexpr const char* kVarargOutsideMessage = "Lua syntax error:\ncannot use '...' outside a vararg function";
// LuaInterpreter::RunFile logs this as a warning and returns nil, so the caller carries on without
// an error.
inline constexpr const char* kRunFileWarning = "Running Lua from files is not supported";

}  // namespace lua::texts
