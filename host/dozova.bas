Attribute VB_Name = "dozova"
' dozova.dll and dozova64.dll for Visual Basic hosts: VB6, and VBA in 32-bit
' and 64-bit Office. The same module serves all three: under VBA7 the
' declarations are PtrSafe and the window handles LongPtr, and under Win64
' they name dozova64.dll. VB passes an ANSI copy of a ByVal String to a DLL,
' in which a name outside the user's code page is lost; the helpers below
' call the UTF-16 companions (the _w exports) with StrPtr instead, so that
' every name comes back whole. In 32-bit hosts every export is stdcall, and
' each declaration pushes exactly the argument bytes the export removes: a
' ByVal Long, LongPtr or String 4 bytes, a ByVal Double 8. In 64-bit Office a
' LongPtr and a String are 8 bytes.
'
' Call LoadDozova(folder) first, before any helper or Declare: the library
' must be found when the first call is made, and only beside the program or
' on the PATH is it found without it, which neither the VB6 IDE (whose
' program is VB6.EXE) nor an Office document (EXCEL.EXE) has. The helpers
' then raise DOZOVA_ERROR_NOT_LOADED, saying which file was looked for where.
' A Declare called before LoadDozova fails with VB's own error 53 (File not
' found: the DLL was looked for and not found) or 48 (Error in loading DLL:
' found, but of the other bitness or damaged).
' What is public here is an export under its own name, a DOZOVA_ constant or
' a helper named Dozova..., so that it meets no name of another module, and
' no parameter or variable has the name of a common property or function
' (path, value, caption, filter, ...): the editor would re-case every .Path
' and .Value of the project after it, and Filter() would be shadowed.
Option Explicit
' Excel lists no helper as a worksheet function.
Option Private Module

Public Const DOZOVA_OFN_READONLY As Long = &H1
Public Const DOZOVA_OFN_OVERWRITEPROMPT As Long = &H2
Public Const DOZOVA_OFN_HIDEREADONLY As Long = &H4
Public Const DOZOVA_OFN_NOCHANGEDIR As Long = &H8
Public Const DOZOVA_OFN_ALLOWMULTISELECT As Long = &H200
Public Const DOZOVA_OFN_PATHMUSTEXIST As Long = &H800
Public Const DOZOVA_OFN_FILEMUSTEXIST As Long = &H1000
Public Const DOZOVA_OFN_EXPLORER As Long = &H80000

Public Const DOZOVA_SORT_ASCENDING As Long = 0
Public Const DOZOVA_SORT_DESCENDING As Long = 1
Public Const DOZOVA_SORT_NONE As Long = 2

' DozovaOpenFiles' option bits when none are given. OFN_NOCHANGEDIR keeps
' the host's current folder where it was, wherever the user browsed.
Public Const DOZOVA_OPEN_FLAGS As Long = DOZOVA_OFN_FILEMUSTEXIST Or DOZOVA_OFN_HIDEREADONLY Or DOZOVA_OFN_NOCHANGEDIR
' DozovaSaveFile's: ask before replacing a file, in a folder that exists.
Public Const DOZOVA_SAVE_FLAGS As Long = DOZOVA_OFN_OVERWRITEPROMPT Or DOZOVA_OFN_PATHMUSTEXIST Or DOZOVA_OFN_HIDEREADONLY Or DOZOVA_OFN_NOCHANGEDIR

' The colour chooser's option bits.
Public Const DOZOVA_CC_FULLOPEN As Long = &H2
Public Const DOZOVA_CC_PREVENTFULLOPEN As Long = &H4
Public Const DOZOVA_CC_SOLIDCOLOR As Long = &H80
Public Const DOZOVA_CC_ANYCOLOR As Long = &H100

' Raised by the helpers when the library is not loaded; its description
' names the file and where it was looked for.
Public Const DOZOVA_ERROR_NOT_LOADED As Long = vbObjectError + &H1053

Private Const MAX_PATH As Long = 260
Private Const ERROR_BAD_EXE_FORMAT As Long = 193

' What the _ex exports take beyond their other arguments (dozova.h's
' dozova_dialog_options, field for field): set recordSize to LenB of it,
' the texts with StrPtr (UTF-16, for both widths' exports), 0 for what is
' not wanted. The helpers below fill it from their optional arguments.
#If VBA7 Then
Public Type DozovaDialogOptions
    recordSize As Long
    pickSeveral As Long
    dialogTitle As LongPtr
    okButtonText As LongPtr
    nameBoxLabel As LongPtr
    purposeName As LongPtr
    startFileType As Long
    chosenFileType As Long
End Type
#Else
Public Type DozovaDialogOptions
    recordSize As Long
    pickSeveral As Long
    dialogTitle As Long
    okButtonText As Long
    nameBoxLabel As Long
    purposeName As Long
    startFileType As Long
    chosenFileType As Long
End Type
#End If

' Where LoadDozova looked for the library and what came of it; empty until
' it is called.
Private dozovaLoadNote As String

#If VBA7 Then
    ' Office 2010 and later: PtrSafe, and LongPtr for the window handles.
    Private Declare PtrSafe Function LoadLibraryW Lib "kernel32" (ByVal file_name As LongPtr) As LongPtr
    Private Declare PtrSafe Function GetModuleHandleW Lib "kernel32" (ByVal module_name As LongPtr) As LongPtr
    Private Declare PtrSafe Function GetModuleFileNameW Lib "kernel32" (ByVal module_handle As LongPtr, ByVal file_name As LongPtr, ByVal units As Long) As Long
    #If Win64 Then
        ' 64-bit Office loads the 64-bit companion.
        Private Const DOZOVA_FILE As String = "dozova64.dll"
        Public Declare PtrSafe Function dozova_version Lib "dozova64.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function favorites_path Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal path_buffer As String) As Long
        Public Declare PtrSafe Function commdlg_open Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByVal sort_order As Long) As Long
        Public Declare PtrSafe Function browse_folder Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal path_buffer As String) As Long
        Public Declare PtrSafe Function is_a_directory Lib "dozova64.dll" (ByVal probe_path As String) As Long
        Public Declare PtrSafe Function is_a_file Lib "dozova64.dll" (ByVal probe_path As String) As Long
        Public Declare PtrSafe Function is_uppercase Lib "dozova64.dll" (ByVal character As Long) As Long
        Public Declare PtrSafe Function is_lowercase Lib "dozova64.dll" (ByVal character As Long) As Long
        Public Declare PtrSafe Function is_mixed_case Lib "dozova64.dll" (ByVal first_char As Long, ByVal second_char As Long) As Long
        Public Declare PtrSafe Function decimal_pt Lib "dozova64.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function get_kiv_settings_double Lib "dozova64.dll" (ByVal value_name As String, ByVal default_value As Double) As Double
        Public Declare PtrSafe Function put_kiv_settings_double Lib "dozova64.dll" (ByVal value_name As String, ByVal new_value As Double) As Long
        ' The UTF-16 companions: texts passed as ByVal StrPtr(s), so that VB
        ' hands over its own string and no ANSI copy.
        Public Declare PtrSafe Function browse_folder_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal path_buffer As LongPtr) As Long
        Public Declare PtrSafe Function commdlg_open_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal dialog_flags As Long, ByVal file_filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr, ByVal sort_order As Long) As Long
        Public Declare PtrSafe Function decimal_pt_w Lib "dozova64.dll" (ByVal buffer As LongPtr, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function favorites_path_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal path_buffer As LongPtr) As Long
        Public Declare PtrSafe Function get_kiv_settings_double_w Lib "dozova64.dll" (ByVal value_name As LongPtr, ByVal default_value As Double) As Double
        Public Declare PtrSafe Function is_a_directory_w Lib "dozova64.dll" (ByVal probe_path As LongPtr) As Long
        Public Declare PtrSafe Function is_a_file_w Lib "dozova64.dll" (ByVal probe_path As LongPtr) As Long
        Public Declare PtrSafe Function put_kiv_settings_double_w Lib "dozova64.dll" (ByVal value_name As LongPtr, ByVal new_value As Double) As Long
        ' The save dialog, the colour chooser and the folder picker.
        Public Declare PtrSafe Function choose_color Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByRef rgb_color As Long) As Long
        Public Declare PtrSafe Function commdlg_save Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal default_extension As String, ByVal file_buffer_size As Long, ByVal file_buffer As String) As Long
        Public Declare PtrSafe Function commdlg_save_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal dialog_flags As Long, ByVal file_filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal default_extension As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr) As Long
        Public Declare PtrSafe Function pick_folder Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal start_folder As String, ByVal path_buffer As String, ByVal path_size As Long) As Long
        Public Declare PtrSafe Function pick_folder_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal start_folder As LongPtr, ByVal path_buffer As LongPtr, ByVal path_size As Long) As Long
        Public Declare PtrSafe Function browse_folder_ex Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal path_buffer As String, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function browse_folder_ex_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal path_buffer As LongPtr, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function choose_color_ex Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByRef rgb_color As Long, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function choose_color_ex_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal dialog_flags As Long, ByRef rgb_color As Long, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function commdlg_open_ex Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByVal sort_order As Long, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function commdlg_open_ex_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal dialog_flags As Long, ByVal file_filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr, ByVal sort_order As Long, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function commdlg_save_ex Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal default_extension As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function commdlg_save_ex_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal dialog_flags As Long, ByVal file_filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal default_extension As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function pick_folder_ex Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal start_folder As String, ByVal path_buffer As String, ByVal path_size As Long, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function pick_folder_ex_w Lib "dozova64.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal start_folder As LongPtr, ByVal path_buffer As LongPtr, ByVal path_size As Long, ByRef dialog_options As DozovaDialogOptions) As Long
    #Else
        Private Const DOZOVA_FILE As String = "dozova.dll"
        Public Declare PtrSafe Function dozova_version Lib "dozova.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function favorites_path Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal path_buffer As String) As Long
        Public Declare PtrSafe Function commdlg_open Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByVal sort_order As Long) As Long
        Public Declare PtrSafe Function browse_folder Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal path_buffer As String) As Long
        Public Declare PtrSafe Function is_a_directory Lib "dozova.dll" (ByVal probe_path As String) As Long
        Public Declare PtrSafe Function is_a_file Lib "dozova.dll" (ByVal probe_path As String) As Long
        Public Declare PtrSafe Function is_uppercase Lib "dozova.dll" (ByVal character As Long) As Long
        Public Declare PtrSafe Function is_lowercase Lib "dozova.dll" (ByVal character As Long) As Long
        Public Declare PtrSafe Function is_mixed_case Lib "dozova.dll" (ByVal first_char As Long, ByVal second_char As Long) As Long
        Public Declare PtrSafe Function decimal_pt Lib "dozova.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function get_kiv_settings_double Lib "dozova.dll" (ByVal value_name As String, ByVal default_value As Double) As Double
        Public Declare PtrSafe Function put_kiv_settings_double Lib "dozova.dll" (ByVal value_name As String, ByVal new_value As Double) As Long
        ' The UTF-16 companions: texts passed as ByVal StrPtr(s), so that VB
        ' hands over its own string and no ANSI copy.
        Public Declare PtrSafe Function browse_folder_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal path_buffer As LongPtr) As Long
        Public Declare PtrSafe Function commdlg_open_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal dialog_flags As Long, ByVal file_filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr, ByVal sort_order As Long) As Long
        Public Declare PtrSafe Function decimal_pt_w Lib "dozova.dll" (ByVal buffer As LongPtr, ByVal buffer_size As Long) As Long
        Public Declare PtrSafe Function favorites_path_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal path_buffer As LongPtr) As Long
        Public Declare PtrSafe Function get_kiv_settings_double_w Lib "dozova.dll" (ByVal value_name As LongPtr, ByVal default_value As Double) As Double
        Public Declare PtrSafe Function is_a_directory_w Lib "dozova.dll" (ByVal probe_path As LongPtr) As Long
        Public Declare PtrSafe Function is_a_file_w Lib "dozova.dll" (ByVal probe_path As LongPtr) As Long
        Public Declare PtrSafe Function put_kiv_settings_double_w Lib "dozova.dll" (ByVal value_name As LongPtr, ByVal new_value As Double) As Long
        ' The save dialog, the colour chooser and the folder picker.
        Public Declare PtrSafe Function choose_color Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByRef rgb_color As Long) As Long
        Public Declare PtrSafe Function commdlg_save Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal default_extension As String, ByVal file_buffer_size As Long, ByVal file_buffer As String) As Long
        Public Declare PtrSafe Function commdlg_save_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal dialog_flags As Long, ByVal file_filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal default_extension As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr) As Long
        Public Declare PtrSafe Function pick_folder Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal start_folder As String, ByVal path_buffer As String, ByVal path_size As Long) As Long
        Public Declare PtrSafe Function pick_folder_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal start_folder As LongPtr, ByVal path_buffer As LongPtr, ByVal path_size As Long) As Long
        Public Declare PtrSafe Function browse_folder_ex Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal path_buffer As String, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function browse_folder_ex_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal path_buffer As LongPtr, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function choose_color_ex Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByRef rgb_color As Long, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function choose_color_ex_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal dialog_flags As Long, ByRef rgb_color As Long, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function commdlg_open_ex Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByVal sort_order As Long, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function commdlg_open_ex_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal dialog_flags As Long, ByVal file_filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr, ByVal sort_order As Long, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function commdlg_save_ex Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal default_extension As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function commdlg_save_ex_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal dialog_flags As Long, ByVal file_filter As LongPtr, ByVal start_in_favorites As Long, ByVal initial_dir As LongPtr, ByVal default_extension As LongPtr, ByVal file_buffer_size As Long, ByVal file_buffer As LongPtr, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function pick_folder_ex Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As String, ByVal start_folder As String, ByVal path_buffer As String, ByVal path_size As Long, ByRef dialog_options As DozovaDialogOptions) As Long
        Public Declare PtrSafe Function pick_folder_ex_w Lib "dozova.dll" (ByVal owner As LongPtr, ByVal box_caption As LongPtr, ByVal start_folder As LongPtr, ByVal path_buffer As LongPtr, ByVal path_size As Long, ByRef dialog_options As DozovaDialogOptions) As Long
    #End If
#Else
    ' VB6 and VBA before Office 2010: 32-bit only.
    Private Declare Function LoadLibraryW Lib "kernel32" (ByVal file_name As Long) As Long
    Private Declare Function GetModuleHandleW Lib "kernel32" (ByVal module_name As Long) As Long
    Private Declare Function GetModuleFileNameW Lib "kernel32" (ByVal module_handle As Long, ByVal file_name As Long, ByVal units As Long) As Long
    Private Const DOZOVA_FILE As String = "dozova.dll"
    Public Declare Function dozova_version Lib "dozova.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
    Public Declare Function favorites_path Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As String, ByVal path_buffer As String) As Long
    Public Declare Function commdlg_open Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByVal sort_order As Long) As Long
    Public Declare Function browse_folder Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As String, ByVal path_buffer As String) As Long
    Public Declare Function is_a_directory Lib "dozova.dll" (ByVal probe_path As String) As Long
    Public Declare Function is_a_file Lib "dozova.dll" (ByVal probe_path As String) As Long
    Public Declare Function is_uppercase Lib "dozova.dll" (ByVal character As Long) As Long
    Public Declare Function is_lowercase Lib "dozova.dll" (ByVal character As Long) As Long
    Public Declare Function is_mixed_case Lib "dozova.dll" (ByVal first_char As Long, ByVal second_char As Long) As Long
    Public Declare Function decimal_pt Lib "dozova.dll" (ByVal buffer As String, ByVal buffer_size As Long) As Long
    Public Declare Function get_kiv_settings_double Lib "dozova.dll" (ByVal value_name As String, ByVal default_value As Double) As Double
    Public Declare Function put_kiv_settings_double Lib "dozova.dll" (ByVal value_name As String, ByVal new_value As Double) As Long
    ' The UTF-16 companions: texts passed as ByVal StrPtr(s), so that VB
    ' hands over its own string and no ANSI copy.
    Public Declare Function browse_folder_w Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As Long, ByVal path_buffer As Long) As Long
    Public Declare Function commdlg_open_w Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As Long, ByVal dialog_flags As Long, ByVal file_filter As Long, ByVal start_in_favorites As Long, ByVal initial_dir As Long, ByVal file_buffer_size As Long, ByVal file_buffer As Long, ByVal sort_order As Long) As Long
    Public Declare Function decimal_pt_w Lib "dozova.dll" (ByVal buffer As Long, ByVal buffer_size As Long) As Long
    Public Declare Function favorites_path_w Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As Long, ByVal path_buffer As Long) As Long
    Public Declare Function get_kiv_settings_double_w Lib "dozova.dll" (ByVal value_name As Long, ByVal default_value As Double) As Double
    Public Declare Function is_a_directory_w Lib "dozova.dll" (ByVal probe_path As Long) As Long
    Public Declare Function is_a_file_w Lib "dozova.dll" (ByVal probe_path As Long) As Long
    Public Declare Function put_kiv_settings_double_w Lib "dozova.dll" (ByVal value_name As Long, ByVal new_value As Double) As Long
    ' The save dialog, the colour chooser and the folder picker.
    Public Declare Function choose_color Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As String, ByVal dialog_flags As Long, ByRef rgb_color As Long) As Long
    Public Declare Function commdlg_save Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal default_extension As String, ByVal file_buffer_size As Long, ByVal file_buffer As String) As Long
    Public Declare Function commdlg_save_w Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As Long, ByVal dialog_flags As Long, ByVal file_filter As Long, ByVal start_in_favorites As Long, ByVal initial_dir As Long, ByVal default_extension As Long, ByVal file_buffer_size As Long, ByVal file_buffer As Long) As Long
    Public Declare Function pick_folder Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As String, ByVal start_folder As String, ByVal path_buffer As String, ByVal path_size As Long) As Long
    Public Declare Function pick_folder_w Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As Long, ByVal start_folder As Long, ByVal path_buffer As Long, ByVal path_size As Long) As Long
    Public Declare Function browse_folder_ex Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As String, ByVal path_buffer As String, ByRef dialog_options As DozovaDialogOptions) As Long
    Public Declare Function browse_folder_ex_w Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As Long, ByVal path_buffer As Long, ByRef dialog_options As DozovaDialogOptions) As Long
    Public Declare Function choose_color_ex Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As String, ByVal dialog_flags As Long, ByRef rgb_color As Long, ByRef dialog_options As DozovaDialogOptions) As Long
    Public Declare Function choose_color_ex_w Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As Long, ByVal dialog_flags As Long, ByRef rgb_color As Long, ByRef dialog_options As DozovaDialogOptions) As Long
    Public Declare Function commdlg_open_ex Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByVal sort_order As Long, ByRef dialog_options As DozovaDialogOptions) As Long
    Public Declare Function commdlg_open_ex_w Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As Long, ByVal dialog_flags As Long, ByVal file_filter As Long, ByVal start_in_favorites As Long, ByVal initial_dir As Long, ByVal file_buffer_size As Long, ByVal file_buffer As Long, ByVal sort_order As Long, ByRef dialog_options As DozovaDialogOptions) As Long
    Public Declare Function commdlg_save_ex Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As String, ByVal dialog_flags As Long, ByVal file_filter As String, ByVal start_in_favorites As Long, ByVal initial_dir As String, ByVal default_extension As String, ByVal file_buffer_size As Long, ByVal file_buffer As String, ByRef dialog_options As DozovaDialogOptions) As Long
    Public Declare Function commdlg_save_ex_w Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As Long, ByVal dialog_flags As Long, ByVal file_filter As Long, ByVal start_in_favorites As Long, ByVal initial_dir As Long, ByVal default_extension As Long, ByVal file_buffer_size As Long, ByVal file_buffer As Long, ByRef dialog_options As DozovaDialogOptions) As Long
    Public Declare Function pick_folder_ex Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As String, ByVal start_folder As String, ByVal path_buffer As String, ByVal path_size As Long, ByRef dialog_options As DozovaDialogOptions) As Long
    Public Declare Function pick_folder_ex_w Lib "dozova.dll" (ByVal owner As Long, ByVal box_caption As Long, ByVal start_folder As Long, ByVal path_buffer As Long, ByVal path_size As Long, ByRef dialog_options As DozovaDialogOptions) As Long
#End If


' The characters up to the first NUL.
Private Function UpToNul(ByVal units As String) As String
    Dim at As Long
    at = InStr(units, vbNullChar)
    If at > 0 Then UpToNul = Left$(units, at - 1) Else UpToNul = units
End Function

' The folder of the host's program (EXCEL.EXE's, VB6.EXE's), with its
' backslash.
Private Function ProgramFolder() As String
    Dim fullPath As String, length As Long
    fullPath = String$(32768, vbNullChar)
    length = GetModuleFileNameW(0, StrPtr(fullPath), Len(fullPath))
    fullPath = Left$(fullPath, length)
    ProgramFolder = Left$(fullPath, InStrRev(fullPath, "\"))
End Function

' Loads the library by its full path from libraryFolder (App.Path in VB6,
' ThisWorkbook.Path in Excel), so that the declarations above find it there.
' Call it once, before the first call of the library; True when it is
' loaded. When it is not, and the DLL is not found by its bare name either,
' the first helper called raises DOZOVA_ERROR_NOT_LOADED, which says what
' was done:
' - an empty folder (a document not saved yet has none) looks where Windows
'   looks for a bare name, beside the program and on the PATH;
' - a web address (a document in a synced cloud folder, such as OneDrive,
'   has an https:// path) is no folder a library can be loaded from, and is
'   not tried.
Public Function LoadDozova(ByVal libraryFolder As String) As Boolean
    Dim looked As String
    If LCase$(Left$(libraryFolder, 8)) = "https://" Or LCase$(Left$(libraryFolder, 7)) = "http://" Then
        dozovaLoadNote = "LoadDozova was given a web address, " & libraryFolder & ", as a document in a synced " & _
                         "cloud folder reports its path; a library loads only from a folder on this computer. " & _
                         "Pass the local folder that holds " & DOZOVA_FILE & "."
        Exit Function
    End If
    If Len(libraryFolder) = 0 Then
        looked = "LoadDozova was given no folder, as a document not saved yet has none, so " & DOZOVA_FILE & _
                 " was looked for beside the program, in " & ProgramFolder() & ", and on the PATH"
        LoadDozova = LoadLibraryW(StrPtr(DOZOVA_FILE)) <> 0
    Else
        If Right$(libraryFolder, 1) <> "\" Then libraryFolder = libraryFolder & "\"
        looked = DOZOVA_FILE & " was looked for in " & libraryFolder
        LoadDozova = LoadLibraryW(StrPtr(libraryFolder & DOZOVA_FILE)) <> 0
    End If
    If LoadDozova Then
        dozovaLoadNote = ""
    ElseIf Err.LastDllError = ERROR_BAD_EXE_FORMAT Then
        dozovaLoadNote = looked & ", and the file there is not for this host's bitness (dozova.dll serves " & _
                         "32-bit hosts, dozova64.dll 64-bit Office)."
    Else
        dozovaLoadNote = looked & " (Windows error " & Err.LastDllError & ")."
    End If
End Function

' Raises DOZOVA_ERROR_NOT_LOADED unless the library is loaded or found where
' Windows looks for a bare name; its text says what LoadDozova did, if it
' was called, or else where that was.
Private Sub RequireDozova()
    Dim failure As Long
    If GetModuleHandleW(StrPtr(DOZOVA_FILE)) <> 0 Then Exit Sub
    ' Where a declaration's first call would find it.
    If LoadLibraryW(StrPtr(DOZOVA_FILE)) <> 0 Then Exit Sub
    failure = Err.LastDllError
    If Len(dozovaLoadNote) = 0 Then
        dozovaLoadNote = DOZOVA_FILE & " was looked for beside the program, in " & ProgramFolder() & _
                         ", and on the PATH (Windows error " & failure & "). Put it beside the " & _
                         "document or project and call LoadDozova with that folder first."
    End If
    Err.Raise DOZOVA_ERROR_NOT_LOADED, "dozova", "Cannot load " & DOZOVA_FILE & ": " & dozovaLoadNote
End Sub

' The version text, "1.05".
Public Function DozovaVersion() As String
    Dim buffer As String
    RequireDozova
    buffer = String$(16, vbNullChar)
    dozova_version buffer, Len(buffer)
    DozovaVersion = UpToNul(buffer)
End Function

' The full paths of a choice the dialog gave as folder NUL name NUL name NUL
' NUL, or as one full path NUL NUL; a folder left empty (folders on two
' drives or in two shares) gives the names as they are.
Private Function SplitSelection(ByVal buffer As String) As String()
    Dim parts() As String, chosen() As String, i As Long, selectionFolder As String
    parts = Split(Left$(buffer, InStr(buffer, vbNullChar & vbNullChar) - 1), vbNullChar)
    If UBound(parts) = 0 Then
        SplitSelection = parts
        Exit Function
    End If
    selectionFolder = parts(0)
    If Len(selectionFolder) > 0 And Right$(selectionFolder, 1) <> "\" Then selectionFolder = selectionFolder & "\"
    ReDim chosen(0 To UBound(parts) - 1)
    For i = 1 To UBound(parts)
        chosen(i - 1) = selectionFolder & parts(i)
    Next i
    SplitSelection = chosen
End Function

' The file-open dialog. Returns the full paths of the chosen files (sorted as
' sortOrder says for a multi-selection), or an empty array (UBound -1) when
' the user cancelled or the dialog failed; after a failure the user has seen
' its error box. dialogFlags are added to OFN_EXPLORER, which the result's parsing
' needs; the default, DOZOVA_OPEN_FLAGS, holds DOZOVA_OFN_NOCHANGEDIR, without
' which the dialog moves the host's current folder to where the user
' browsed. bufferSize is the characters the answer may take; a
' multi-selection that needs more fails. dialogTitle titles the dialog;
' purposeName keeps the type chosen last and a typed pattern apart for each
' purpose ("import", "export"); startFileType (1 for the filter's first)
' chooses the type it starts with, and chosenFileType is given the type the
' user chose.
#If VBA7 Then
Public Function DozovaOpenFiles(ByVal owner As LongPtr, ByVal boxCaption As String, ByVal fileFilter As String, _
                                Optional ByVal startFolder As String = "", Optional ByVal allowMany As Boolean = True, _
                                Optional ByVal sortOrder As Long = DOZOVA_SORT_ASCENDING, _
                                Optional ByVal inFavorites As Boolean = False, _
                                Optional ByVal bufferSize As Long = 65536, _
                                Optional ByVal dialogFlags As Long = DOZOVA_OPEN_FLAGS, _
                                Optional ByVal dialogTitle As String = "", Optional ByVal purposeName As String = "", _
                                Optional ByVal startFileType As Long = 0, Optional ByRef chosenFileType As Long = 0) As String()
#Else
Public Function DozovaOpenFiles(ByVal owner As Long, ByVal boxCaption As String, ByVal fileFilter As String, _
                                Optional ByVal startFolder As String = "", Optional ByVal allowMany As Boolean = True, _
                                Optional ByVal sortOrder As Long = DOZOVA_SORT_ASCENDING, _
                                Optional ByVal inFavorites As Boolean = False, _
                                Optional ByVal bufferSize As Long = 65536, _
                                Optional ByVal dialogFlags As Long = DOZOVA_OPEN_FLAGS, _
                                Optional ByVal dialogTitle As String = "", Optional ByVal purposeName As String = "", _
                                Optional ByVal startFileType As Long = 0, Optional ByRef chosenFileType As Long = 0) As String()
#End If
    Dim buffer As String, opts As DozovaDialogOptions
    RequireDozova
    dialogFlags = dialogFlags Or DOZOVA_OFN_EXPLORER
    If allowMany Then dialogFlags = dialogFlags Or DOZOVA_OFN_ALLOWMULTISELECT
    opts.recordSize = LenB(opts)
    opts.dialogTitle = StrPtr(dialogTitle)
    opts.purposeName = StrPtr(purposeName)
    opts.startFileType = startFileType
    ' One character more than the dialog may use, so that a NUL always follows.
    buffer = String$(bufferSize + 1, vbNullChar)
    If commdlg_open_ex_w(owner, StrPtr(boxCaption), dialogFlags, StrPtr(fileFilter), IIf(inFavorites, 1, 0), _
                         StrPtr(startFolder), bufferSize, StrPtr(buffer), sortOrder, opts) = 0 Then
        DozovaOpenFiles = Split(vbNullString)
        Exit Function
    End If
    chosenFileType = opts.chosenFileType
    DozovaOpenFiles = SplitSelection(buffer)
End Function

' The chosen folder, or "" when the user cancelled or after an error box.
' dialogTitle titles the browser and stands above its tree; okButtonText is
' its commit button's text.
#If VBA7 Then
Public Function DozovaBrowseForFolder(ByVal owner As LongPtr, ByVal boxCaption As String, _
                                      Optional ByVal dialogTitle As String = "", _
                                      Optional ByVal okButtonText As String = "") As String
#Else
Public Function DozovaBrowseForFolder(ByVal owner As Long, ByVal boxCaption As String, _
                                      Optional ByVal dialogTitle As String = "", _
                                      Optional ByVal okButtonText As String = "") As String
#End If
    Dim folderBuffer As String, opts As DozovaDialogOptions
    RequireDozova
    opts.recordSize = LenB(opts)
    opts.dialogTitle = StrPtr(dialogTitle)
    opts.okButtonText = StrPtr(okButtonText)
    folderBuffer = String$(MAX_PATH, vbNullChar)
    If browse_folder_ex_w(owner, StrPtr(boxCaption), StrPtr(folderBuffer), opts) <> 0 Then
        DozovaBrowseForFolder = UpToNul(folderBuffer)
    End If
End Function

' The user's Favorites folder, or "" after an error box.
#If VBA7 Then
Public Function DozovaFavoritesFolder(ByVal owner As LongPtr, ByVal boxCaption As String) As String
#Else
Public Function DozovaFavoritesFolder(ByVal owner As Long, ByVal boxCaption As String) As String
#End If
    Dim folderBuffer As String
    RequireDozova
    folderBuffer = String$(MAX_PATH, vbNullChar)
    If favorites_path_w(owner, StrPtr(boxCaption), StrPtr(folderBuffer)) <> 0 Then DozovaFavoritesFolder = UpToNul(folderBuffer)
End Function

' The user's decimal separator, such as "." or ",".
Public Function DozovaDecimalSeparator() As String
    Dim buffer As String
    RequireDozova
    buffer = String$(8, vbNullChar)
    If decimal_pt_w(StrPtr(buffer), Len(buffer)) > 0 Then DozovaDecimalSeparator = UpToNul(buffer)
End Function

Public Function DozovaIsDirectory(ByVal probePath As String) As Boolean
    RequireDozova
    DozovaIsDirectory = is_a_directory_w(StrPtr(probePath)) <> 0
End Function

Public Function DozovaIsFile(ByVal probePath As String) As Boolean
    RequireDozova
    DozovaIsFile = is_a_file_w(StrPtr(probePath)) <> 0
End Function

' True when the setting was stored.
Public Function DozovaSaveNumber(ByVal settingName As String, ByVal storedNumber As Double) As Boolean
    RequireDozova
    DozovaSaveNumber = put_kiv_settings_double_w(StrPtr(settingName), storedNumber) = -1
End Function

Public Function DozovaLoadNumber(ByVal settingName As String, ByVal defaultNumber As Double) As Double
    RequireDozova
    DozovaLoadNumber = get_kiv_settings_double_w(StrPtr(settingName), defaultNumber)
End Function

' The save dialog. Returns the chosen full path, or "" when the user
' cancelled or the dialog failed (after its error box). suggestedName is the
' file name proposed to the user; defaultExtension ("txt", without the full
' stop) is added when the user types none. dialogFlags are added to
' DOZOVA_OFN_EXPLORER; by default DOZOVA_SAVE_FLAGS, which asks before a file
' is replaced and keeps the host's current folder. bufferSize is the
' characters the path may take. dialogTitle, purposeName, startFileType and
' chosenFileType are as DozovaOpenFiles has them.
#If VBA7 Then
Public Function DozovaSaveFile(ByVal owner As LongPtr, ByVal boxCaption As String, ByVal fileFilter As String, _
                               Optional ByVal suggestedName As String = "", _
                               Optional ByVal defaultExtension As String = "", _
                               Optional ByVal startFolder As String = "", _
                               Optional ByVal dialogFlags As Long = DOZOVA_SAVE_FLAGS, _
                               Optional ByVal bufferSize As Long = 32768, _
                               Optional ByVal dialogTitle As String = "", Optional ByVal purposeName As String = "", _
                               Optional ByVal startFileType As Long = 0, Optional ByRef chosenFileType As Long = 0) As String
    Dim extension As LongPtr
#Else
Public Function DozovaSaveFile(ByVal owner As Long, ByVal boxCaption As String, ByVal fileFilter As String, _
                               Optional ByVal suggestedName As String = "", _
                               Optional ByVal defaultExtension As String = "", _
                               Optional ByVal startFolder As String = "", _
                               Optional ByVal dialogFlags As Long = DOZOVA_SAVE_FLAGS, _
                               Optional ByVal bufferSize As Long = 32768, _
                               Optional ByVal dialogTitle As String = "", Optional ByVal purposeName As String = "", _
                               Optional ByVal startFileType As Long = 0, Optional ByRef chosenFileType As Long = 0) As String
    Dim extension As Long
#End If
    Dim buffer As String, opts As DozovaDialogOptions
    RequireDozova
    If Len(suggestedName) >= bufferSize Then suggestedName = ""
    If Len(defaultExtension) > 0 Then extension = StrPtr(defaultExtension)
    opts.recordSize = LenB(opts)
    opts.dialogTitle = StrPtr(dialogTitle)
    opts.purposeName = StrPtr(purposeName)
    opts.startFileType = startFileType
    buffer = suggestedName & String$(bufferSize + 1 - Len(suggestedName), vbNullChar)
    If commdlg_save_ex_w(owner, StrPtr(boxCaption), dialogFlags Or DOZOVA_OFN_EXPLORER, StrPtr(fileFilter), 0, _
                         StrPtr(startFolder), extension, bufferSize, StrPtr(buffer), opts) <> 0 Then
        DozovaSaveFile = UpToNul(buffer)
        chosenFileType = opts.chosenFileType
    End If
End Function

' The colour chooser, starting at chosenColor (an RGB value, as RGB(r, g, b)
' gives). True with the user's colour in chosenColor; False, chosenColor as it
' was, when the user cancelled or after the error box. The custom colours the
' user mixes are there at the next call. dialogTitle titles the chooser.
#If VBA7 Then
Public Function DozovaChooseColor(ByVal owner As LongPtr, ByVal boxCaption As String, ByRef chosenColor As Long, _
                                  Optional ByVal dialogFlags As Long = 0, _
                                  Optional ByVal dialogTitle As String = "") As Boolean
#Else
Public Function DozovaChooseColor(ByVal owner As Long, ByVal boxCaption As String, ByRef chosenColor As Long, _
                                  Optional ByVal dialogFlags As Long = 0, _
                                  Optional ByVal dialogTitle As String = "") As Boolean
#End If
    Dim opts As DozovaDialogOptions
    RequireDozova
    opts.recordSize = LenB(opts)
    opts.dialogTitle = StrPtr(dialogTitle)
    DozovaChooseColor = choose_color_ex_w(owner, StrPtr(boxCaption), dialogFlags, chosenColor, opts) <> 0
End Function

' The picker's record. The texts are the caller's ByRef parameters, which
' live until the caller's call of the export returns.
Private Sub PickerOptions(ByRef opts As DozovaDialogOptions, ByRef dialogTitle As String, _
                          ByRef okButtonText As String, ByRef nameBoxLabel As String, _
                          ByRef purposeName As String, ByVal pickSeveral As Boolean)
    opts.recordSize = LenB(opts)
    opts.dialogTitle = StrPtr(dialogTitle)
    opts.okButtonText = StrPtr(okButtonText)
    opts.nameBoxLabel = StrPtr(nameBoxLabel)
    opts.purposeName = StrPtr(purposeName)
    opts.pickSeveral = IIf(pickSeveral, 1, 0)
End Sub

' The folder picker, in which the user can also type or paste a path,
' started in startFolder ("" or a folder that does not exist: where the
' dialog would start). Returns the chosen folder, or "" when the user
' cancelled or after an error box. dialogTitle titles it, okButtonText is
' its commit button's text, nameBoxLabel the label of its name box, and
' purposeName has the shell remember its folder for that purpose.
#If VBA7 Then
Public Function DozovaPickFolder(ByVal owner As LongPtr, ByVal boxCaption As String, _
                                 Optional ByVal startFolder As String = "", Optional ByVal dialogTitle As String = "", _
                                 Optional ByVal okButtonText As String = "", Optional ByVal nameBoxLabel As String = "", _
                                 Optional ByVal purposeName As String = "") As String
#Else
Public Function DozovaPickFolder(ByVal owner As Long, ByVal boxCaption As String, _
                                 Optional ByVal startFolder As String = "", Optional ByVal dialogTitle As String = "", _
                                 Optional ByVal okButtonText As String = "", Optional ByVal nameBoxLabel As String = "", _
                                 Optional ByVal purposeName As String = "") As String
#End If
    Dim folderBuffer As String, opts As DozovaDialogOptions
    RequireDozova
    PickerOptions opts, dialogTitle, okButtonText, nameBoxLabel, purposeName, False
    folderBuffer = String$(32768, vbNullChar)
    If pick_folder_ex_w(owner, StrPtr(boxCaption), StrPtr(startFolder), StrPtr(folderBuffer), Len(folderBuffer), _
                        opts) <> 0 Then
        DozovaPickFolder = UpToNul(folderBuffer)
    End If
End Function

' The folder picker with several folders to choose: their full paths, sorted
' as DozovaOpenFiles sorts names, or an empty array (UBound -1) when the user
' cancelled or after an error box. The optional arguments are
' DozovaPickFolder's; bufferSize is the characters the answer may take.
#If VBA7 Then
Public Function DozovaPickFolders(ByVal owner As LongPtr, ByVal boxCaption As String, _
                                  Optional ByVal startFolder As String = "", Optional ByVal dialogTitle As String = "", _
                                  Optional ByVal okButtonText As String = "", Optional ByVal nameBoxLabel As String = "", _
                                  Optional ByVal purposeName As String = "", _
                                  Optional ByVal bufferSize As Long = 65536) As String()
#Else
Public Function DozovaPickFolders(ByVal owner As Long, ByVal boxCaption As String, _
                                  Optional ByVal startFolder As String = "", Optional ByVal dialogTitle As String = "", _
                                  Optional ByVal okButtonText As String = "", Optional ByVal nameBoxLabel As String = "", _
                                  Optional ByVal purposeName As String = "", _
                                  Optional ByVal bufferSize As Long = 65536) As String()
#End If
    Dim buffer As String, opts As DozovaDialogOptions
    RequireDozova
    PickerOptions opts, dialogTitle, okButtonText, nameBoxLabel, purposeName, True
    buffer = String$(bufferSize + 1, vbNullChar)
    If pick_folder_ex_w(owner, StrPtr(boxCaption), StrPtr(startFolder), StrPtr(buffer), bufferSize, opts) = 0 Then
        DozovaPickFolders = Split(vbNullString)
        Exit Function
    End If
    DozovaPickFolders = SplitSelection(buffer)
End Function
