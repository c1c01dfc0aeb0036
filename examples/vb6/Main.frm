VERSION 5.00
Begin VB.Form MainForm
   Caption         =   "dozova demo"
   ClientHeight    =   3600
   ClientLeft      =   60
   ClientTop       =   360
   ClientWidth     =   6000
   StartUpPosition =   3  'Windows Default
   Begin VB.CommandButton OpenButton
      Caption         =   "Open files..."
      Height          =   495
      Left            =   240
      TabIndex        =   0
      Top             =   240
      Width           =   1815
   End
   Begin VB.ListBox ChosenList
      Height          =   2400
      Left            =   240
      TabIndex        =   1
      Top             =   960
      Width           =   5535
   End
   Begin VB.Label VersionLabel
      Height          =   255
      Left            =   2280
      TabIndex        =   2
      Top             =   360
      Width           =   3495
   End
End
Attribute VB_Name = "MainForm"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
' dozova from VB6: put dozova.dll beside the project (and later beside the
' built program). LoadDozova comes first: in the IDE the program is VB6.EXE,
' whose folder is not the project's, and a call of the library before it
' fails with error 53 or 48.
Option Explicit

Private Sub Form_Load()
    If LoadDozova(App.Path) Then
        VersionLabel.Caption = "dozova " & DozovaVersion()
    Else
        VersionLabel.Caption = "dozova.dll not loaded from " & App.Path
    End If
End Sub

Private Sub OpenButton_Click()
    Dim chosen() As String, i As Long
    ChosenList.Clear
    ' The caption titles the error boxes, not the dialog.
    chosen = DozovaOpenFiles(Me.hWnd, "dozova demo", "Text files|*.txt|All files|*.*", App.Path)
    For i = 0 To UBound(chosen)  ' UBound is -1 when nothing was chosen
        ChosenList.AddItem chosen(i)
    Next i
End Sub
