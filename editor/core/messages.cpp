/*
 * Maps each message the editor can give to its fixed English text through one switch. The texts
 * are string literals, so a returned view stays valid for the whole run and nothing has to be
 * freed. The function sees only the message and never an operand, so a text ending in a colon or a
 * dash stops where a detail can follow.
 */
#include "editor/core/messages.h"

namespace pux {

std::string_view message_text(Message message) {
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a new message without a case here. The error number is part of the literal and is
    // not computed from the enumerator: the numbers have gaps, and the order of the cases has no
    // effect on the result.
    switch (message) {
    case Message::invalid_operand: return "Error 0001: Invalid operand:";
    case Message::too_many_operands: return "Error 0002: Too many operands";
    case Message::too_few_operands: return "Error 0003: Too few operands";
    case Message::invalid_number: return "Error 0004: Invalid number:";
    case Message::number_too_small: return "Error 0005: Numeric operand too small";
    case Message::number_too_large: return "Error 0006: Numeric operand too large";
    case Message::invalid_fileid: return "Error 0007: Invalid fileid:";
    case Message::invalid_or_protected_file: return "Error 0008: Invalid or protected file";
    case Message::file_not_found: return "Error 0009: File not found";
    case Message::path_not_found: return "Error 0010: Path not found";
    // The variable's name is spelled out in the literal, so renaming the variable means changing
    // this text too.
    case Message::macro_not_found_in_path: return "Error 0011: File not found in PUX_MACRO_PATH:";
    case Message::margins_inconsistent: return "Error 0012: Margins settings are inconsistent";
    case Message::invalid_key_name: return "Error 0013: Invalid key name:";
    // Carries no error number, like the new file and unable to restore texts, so code that handles
    // these texts cannot count on an "Error nnnn:" prefix.
    case Message::file_is_readonly: return "File is read-only:";
    case Message::target_not_found: return "Error 0017: Target not found";
    // Three messages about lines are easily confused: 0018 rejects the name itself, 0034 reports a
    // line that was not found, and 0060 reports a line name that was not found.
    case Message::invalid_line_name: return "Error 0018: Invalid line name";
    case Message::new_file: return "New file:";
    case Message::invalid_command: return "Error 0021: Invalid command:";
    case Message::file_changed_use_qquit: return "Error 0022: File has been changed - use QQUIT to really quit";
    case Message::help_file_not_found: return "Error 0023: Help file not found:";
    case Message::invalid_in_batch: return "Error 0024: Invalid command while running in batch:";
    case Message::rexx_variable_error: return "Error 0025: Error accessing REXX variable";
    case Message::cannot_edit: return "Error 0029: Cannot edit -";
    case Message::memory_shortage: return "Error 0030: Memory shortage";
    case Message::file_already_exists: return "Error 0031: File already exists - use FFILE/SSAVE";
    case Message::invalid_hex_or_decimal: return "Error 0032: Invalid hexadecimal or decimal value:";
    case Message::line_not_found: return "Error 0034: Line not found";
    case Message::no_lines_changed: return "Error 0036: No lines changed";
    case Message::operand_too_long: return "Error 0037: Operand too long:";
    case Message::improper_cursor_position: return "Error 0038: Improper cursor position";
    case Message::no_remembered_operand: return "Error 0039: No remembered operand available";
    case Message::cannot_suspend: return "Error 0040: /bin/sh cannot suspend this process";
    case Message::invalid_sos_command: return "Error 0041: Invalid SOS command:";
    case Message::invalid_set_command: return "Error 0042: Invalid SET command:";
    case Message::no_marked_block: return "Error 0044: No marked block";
    case Message::block_not_in_current_file: return "Error 0045: Marked block not in current file";
    case Message::block_boundary_excluded:
        // One text covers three causes, so the user cannot tell from it alone whether exclusion,
        // range or the truncation column stopped the operation.
        return "Error 0046: Block boundary excluded, not in range, or past truncation column";
    case Message::invalid_for_line_blocks: return "Error 0047: Operation invalid for line blocks";
    case Message::invalid_for_box_blocks: return "Error 0048: Operation invalid for box blocks";
    case Message::invalid_for_stream_blocks: return "Error 0049: Operation invalid for stream blocks";
    case Message::invalid_move_location: return "Error 0050: Invalid move location";
    case Message::no_preserved_settings_to_restore: return "Error 0051: No preserved settings to restore";
    // The slashes and stars stand inside a string literal, so they are shown to the user as text
    // and do not start a comment.
    case Message::norexx_first_line_needed: return "Error 0052: Non-REXX macros MUST have a first line of /*NOREXX*/";
    case Message::only_from_rexx_macro: return "Error 0053: Valid only when issued from a REXX macro";
    case Message::rexx_returned_error: return "Error 0054: REXX interpreter returned an error";
    case Message::no_lines_sorted: return "Error 0055: No lines sorted";
    // Differs from the unnumbered read-only text above, which ends in a colon: this one is a full
    // sentence about the action and ends in a period.
    case Message::readonly_action: return "Error 0056: Action invalid in read-only mode.";
    case Message::disk_full_error: return "Error 0057: Disk full error";
    case Message::needs_rexx_support: return "Error 0058: Valid only with REXX support:";
    case Message::line_name_not_found: return "Error 0060: Line name not found:";
    case Message::no_colour_support: return "Error 0061: Colour support not available:";
    case Message::invalid_for_multiline_stream: return "Error 0062: Operation invalid for multi-line stream blocks";
    case Message::invalid_cursor_line_or_column: return "Error 0063: Invalid cursor line or column";
    case Message::line_not_reserved: return "Error 0064: Line not reserved";
    case Message::invalid_match_position: return "Error 0066: Invalid match position";
    case Message::invalid_match_character: return "Error 0067: Invalid match character";
    case Message::matching_character_not_found: return "Error 0068: Matching character not found";
    case Message::invalid_character: return "Error 0069: Invalid character";
    // The limit is written into the text, as it is in 0079 (32 tab stops), 0080 (64 CTLCHARs) and
    // 0085 (10 characters). Nothing here derives it, so a changed limit needs the matching text
    // changed by hand.
    case Message::too_many_sort_fields: return "Error 0075: Too many sort fields - maximum is 1000";
    case Message::fileid_already_in_ring: return "Error 0076: Fileid already in ring:";
    case Message::files_still_open_in_batch: return "Error 0077: Files still open in batch:";
    case Message::printing_error: return "Error 0078: Printing error:";
    case Message::too_many_tab_stops: return "Error 0079: Can't add another tab position; already have 32 defined";
    case Message::too_many_ctlchars: return "Error 0080: Can't add another CTLCHAR; already have 64 defined";
    case Message::only_single_line_blocks: return "Error 0081: Only single-line marked blocks allowed";
    case Message::feature_not_supported: return "Error 0082: Feature not supported:";
    case Message::empty_ring: return "Error 0083: Command invalid when ring is empty";
    case Message::unable_to_restore: return "Unable to restore";
    case Message::operand_longer_than_10: return "Error 0085: Length of operand > 10";
    // This is the error 86 that read_command_line_text is declared to give, together with result
    // 5, when there is no command line.
    case Message::command_line_unavailable: return "Error 0086: Command line unavailable";
    case Message::cursor_line_not_in_scope: return "Error 0087: Cursor line not in scope";
    case Message::file_time_changed: return "Error 0138: Unexpected file time stamp change - use FFILE/SSAVE";
    case Message::already_recording: return "Error 0148: Already recording a macro";
    case Message::join_would_truncate: return "Error 0154: JOIN would cause truncation";
    case Message::clipboard_error: return "Error 0186: Error accessing clipboard";
    case Message::clipboard_empty: return "Error 0187: No text in clipboard";
    case Message::parser_not_defined: return "Error 0199: Parser not defined:";
    case Message::pld_error: return "Error 0216: PLD error:";
    // Has no fixed text of its own, so it leaves the switch and takes the empty return below. It
    // is listed by name to keep the switch complete.
    case Message::text_only: break;
    }
    // Also reached by a value that matches no enumerator. The view is empty and its data pointer
    // is null, so a caller must go by its length and not pass the pointer on as a C string.
    return {};
}

}  // namespace pux
